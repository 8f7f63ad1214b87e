// The chosen port: kept between runs by its stable name, the device a
// transfer is aimed at, and the status line's panel that shows it.

#include "ui/TMainForm.h"

#include "link/PortList.h"
#include "link/PortTable.h"
#include "ui/Translations.h"

#include <QLabel>
#include <QSettings>
#include <QStandardPaths>

namespace {

// Where the chosen port is kept between runs. The path is looked up each
// time, so it follows XDG_CONFIG_HOME.
QString SettingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/pagerprog/pagerprog.conf");
}

const QString DeviceKey = QStringLiteral("Port/Device");
const QString StableKey = QStringLiteral("Port/StableName");
const QString NumberKey = QStringLiteral("Port/Number");

} // namespace

pager::CommPort& TMainForm::AimedPort()
{
    pager::CommPort& port = LinkPort();
    // One table for the whole exchange. A chosen port stays on its device:
    // when that is gone the exchange says so and goes nowhere else.
    const pager::PortTable table = pager::BuildPortTable();
    pager::PortBinding bound = detect_.Binding();
    const std::string device = pager::BoundDevice(bound, table);
    // The device keeps the number it has now, so messages name the port as
    // the menu does; one that is gone keeps its last number.
    for (int i = 0; i < pager::PortCount && !bound.device.empty(); ++i)
        if (!device.empty() && table[i] == device && bound.index != i) {
            bound.index = i;
            detect_.Bind(bound);
        }
    port.SetPortDevice(bound.index, device);
    UpdatePortPanel();
    return port;
}

int TMainForm::EnvironmentPort()
{
    for (int n = 1; n <= pager::PortCount; ++n)
        if (!qEnvironmentVariable(qPrintable(QStringLiteral("PAGERPROG_COM%1").arg(n))).isEmpty())
            return n;
    return 0;
}

void TMainForm::RestorePort()
{
    const QSettings settings(SettingsPath(), QSettings::IniFormat);
    const QString device = settings.value(DeviceKey).toString();
    if (device.isEmpty())
        return;
    // A port named in the environment was named for this run: it wins over
    // the choice of an earlier one, and the port panel says so.
    if (const int named = EnvironmentPort(); named > 0) {
        detect_.Bind({named - 1, {}, {}});
        passedOver_ = device;
        return;
    }
    pager::PortBinding bound;
    bound.index = settings.value(NumberKey, -1).toInt();
    if (bound.index < -1 || bound.index >= pager::PortCount)
        bound.index = -1;
    bound.device = device.toStdString();
    bound.stable = settings.value(StableKey).toString().toStdString();
    detect_.Bind(bound);
}

void TMainForm::RememberPort()
{
    passedOver_.clear();
    const pager::PortBinding& bound = detect_.Binding();
    QSettings settings(SettingsPath(), QSettings::IniFormat);
    settings.setValue(DeviceKey, QString::fromStdString(bound.device));
    settings.setValue(StableKey, QString::fromStdString(bound.stable));
    settings.setValue(NumberKey, bound.index);
}

void TMainForm::UpdatePortPanel()
{
    const pager::PortScanRoots roots = pager::DefaultScanRoots();
    const pager::PortTable table = pager::BuildPortTable(roots);
    const pager::PortBinding& bound = detect_.Binding();
    const std::string device = pager::BoundDevice(bound, table);
    int index = bound.index;
    for (int i = 0; i < pager::PortCount && !device.empty(); ++i)
        if (table[i] == device)
            index = i;
    QStringList parts;
    if (index >= 0)
        parts << QString::fromStdString(pager::PortName(index));
    if (device.empty()) {
        parts << tr("(no device)");
    } else {
        parts << QString::fromStdString(device)
              << pager::ui::ShownText(pager::PortDescription(device, roots));
    }
    QString tip = tr("Read, Write and Verify use this port");
    const QString variable = QStringLiteral("PAGERPROG_COM%1").arg(index + 1);
    if (bound.device.empty() && index >= 0 && !qEnvironmentVariable(qPrintable(variable)).isEmpty()) {
        parts << QStringLiteral("(%1)").arg(variable);
        tip = tr("%1 in the environment names this port").arg(variable);
        if (!passedOver_.isEmpty())
            tip = tr("%1 in the environment names this port; it wins over the port chosen before (%2)")
                      .arg(variable, passedOver_);
    }
    parts.removeAll(QString());
    portPanel_->setText(parts.join(QLatin1Char(' ')));
    portPanel_->setStatusTip(tip);
}
