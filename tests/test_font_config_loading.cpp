#include "font_config_loading.h"

#include <QtTest>

#include <cstdlib>

extern char **environ;

namespace {

QStringList environment()
{
    QStringList entries;
    for (char **entry = environ; *entry; ++entry)
        entries << QString::fromLocal8Bit(*entry);
    return entries;
}

} // namespace

// The start-up token is moved to the end of the environment before the font
// configuration loads beside Qt, which removes the token from there; the
// other variables keep their places and values.
class TestFontConfigLoading : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        for (const char *name : {"POMRICK_T_BEFORE", "POMRICK_T_TOKEN", "POMRICK_T_AFTER"})
            ::unsetenv(name);
    }

    void moves_a_variable_to_the_end_data()
    {
        QTest::addColumn<QStringList>("set"); // in this order
        QTest::addColumn<QStringList>("tail"); // the environment's last entries afterwards
        QTest::newRow("between two others")
            << QStringList{"POMRICK_T_BEFORE=1", "POMRICK_T_TOKEN=id=a b", "POMRICK_T_AFTER=2"}
            << QStringList{"POMRICK_T_BEFORE=1", "POMRICK_T_AFTER=2", "POMRICK_T_TOKEN=id=a b"};
        QTest::newRow("already last")
            << QStringList{"POMRICK_T_BEFORE=1", "POMRICK_T_TOKEN="}
            << QStringList{"POMRICK_T_BEFORE=1", "POMRICK_T_TOKEN="};
        QTest::newRow("not set") << QStringList{"POMRICK_T_BEFORE=1", "POMRICK_T_AFTER=2"}
                                 << QStringList{"POMRICK_T_BEFORE=1", "POMRICK_T_AFTER=2"};
    }

    void moves_a_variable_to_the_end()
    {
        QFETCH(QStringList, set);
        QFETCH(QStringList, tail);
        for (const QString &entry : set) {
            const auto at = entry.indexOf('=');
            QVERIFY(::setenv(entry.left(at).toLocal8Bit(), entry.mid(at + 1).toLocal8Bit(), 1) == 0);
        }
        const QStringList before = environment();

        pomrick::move_to_end_of_environment("POMRICK_T_TOKEN");

        const QStringList after = environment();
        QCOMPARE(after.size(), before.size());
        QCOMPARE(after.mid(after.size() - tail.size()), tail);
        // Everything else is where it was.
        QStringList others = before;
        others.removeIf([](const QString &e) { return e.startsWith("POMRICK_T_"); });
        QStringList others_after = after;
        others_after.removeIf([](const QString &e) { return e.startsWith("POMRICK_T_"); });
        QCOMPARE(others_after, others);
    }
};

QTEST_APPLESS_MAIN(TestFontConfigLoading)
#include "test_font_config_loading.moc"
