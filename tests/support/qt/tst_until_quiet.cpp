// The absence rule of the widget-test support: what a command sets off
// without a delay, or through a short timer, is seen before a test is told
// that nothing happened.

#include "UiTestSupport.h"

#include <QMessageBox>
#include <QtTest>

#include <functional>

namespace {

void ShowBox()
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("t"), QStringLiteral("shown"));
    box.exec();
}

void Later(std::function<void()> step)
{
    QMetaObject::invokeMethod(qApp, std::move(step), Qt::QueuedConnection);
}

} // namespace

class UntilQuiet : public QObject {
    Q_OBJECT

private slots:
    void boxesSetOffByTheCommandAreSeen_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<bool>("shown");
        QTest::newRow("none") << 0 << false;
        QTest::newRow("at once") << 1 << true;
        QTest::newRow("queued") << 2 << true;
        QTest::newRow("queued by queued work") << 3 << true;
        QTest::newRow("zero-time timer") << 4 << true;
        QTest::newRow("short timer") << 5 << true;
    }
    void boxesSetOffByTheCommandAreSeen()
    {
        QFETCH(int, how);
        QFETCH(bool, shown);
        const QStringList boxes = testsupport::BoxesShownUntilQuiet([how] {
            switch (how) {
            case 1: ShowBox(); break;
            case 2: Later(ShowBox); break;
            case 3: Later([] { Later([] { Later(ShowBox); }); }); break;
            case 4: QTimer::singleShot(0, qApp, ShowBox); break;
            case 5: QTimer::singleShot(testsupport::kQuietPeriodMs / 5, qApp, ShowBox); break;
            default: break;
            }
        });
        QCOMPARE(boxes, shown ? QStringList{"shown"} : QStringList{});
    }

    // A state that comes and goes again before the loop is quiet still
    // counts as having happened.
    void aPassingStateIsSeen_data()
    {
        QTest::addColumn<bool>("passes");
        QTest::newRow("stays unset") << false;
        QTest::newRow("set and reset") << true;
    }
    void aPassingStateIsSeen()
    {
        QFETCH(bool, passes);
        bool flag = false;
        if (passes)
            Later([&flag] {
                flag = true;
                Later([&flag] { flag = false; });
            });
        QCOMPARE(testsupport::NothingHappensUntilQuiet([&flag] { return flag; }), !passes);
        QVERIFY(!flag);
    }
};

QTEST_MAIN(UntilQuiet)
#include "tst_until_quiet.moc"
