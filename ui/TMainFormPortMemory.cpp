// The chosen port: kept between runs by its stable name, and the device a
// transfer is aimed at.

#include "ui/TMainForm.h"

#include "link/PortTable.h"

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
    return port;
}

void TMainForm::RestorePort()
{
    const QSettings settings(SettingsPath(), QSettings::IniFormat);
    const QString device = settings.value(DeviceKey).toString();
    if (device.isEmpty())
        return;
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
    const pager::PortBinding& bound = detect_.Binding();
    QSettings settings(SettingsPath(), QSettings::IniFormat);
    settings.setValue(DeviceKey, QString::fromStdString(bound.device));
    settings.setValue(StableKey, QString::fromStdString(bound.stable));
    settings.setValue(NumberKey, bound.index);
}
