// Qt's own texts around the program's windows are in the user's language:
// the context menu of the measurement boxes in Japanese under a Japanese
// locale, in English otherwise. CTest runs this under several locales and
// names the language it should see in POMRICK_TEST_LANGUAGE.

#include "program.h"
#include "translations.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

#include <memory>

using namespace pomrick;

namespace {

// The items of a text box's context menu as the user reads them, without
// the access key's marker and the shortcut Qt sets beside them: Debian's
// qt6-translations-l10n for Japanese, Qt's own words for English.
const QStringList japanese_items = {QStringLiteral("元に戻す(U)"), QStringLiteral("やり直す(R)"),
                                    QStringLiteral("切り取り(T)"), QStringLiteral("コピー(C)"),
                                    QStringLiteral("貼り付け(P)"), QStringLiteral("削除"),
                                    QStringLiteral("すべてを選択")};
const QStringList english_items = {QStringLiteral("Undo"), QStringLiteral("Redo"),   QStringLiteral("Cut"),
                                   QStringLiteral("Copy"), QStringLiteral("Paste"),  QStringLiteral("Delete"),
                                   QStringLiteral("Select All")};

QString as_shown(const QAction *action)
{
    return action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void text_boxes_have_their_context_menu_in_the_users_language();

private:
    QStringList expected;
    std::unique_ptr<Translations> translations;
};

void TestTranslations::initTestCase()
{
    const QString language = qEnvironmentVariable("POMRICK_TEST_LANGUAGE");
    QVERIFY2(language == QLatin1String("ja") || language == QLatin1String("en"),
             "POMRICK_TEST_LANGUAGE must be ja or en");
    expected = language == QLatin1String("ja") ? japanese_items : english_items;
    translations = std::make_unique<Translations>();
}

void TestTranslations::text_boxes_have_their_context_menu_in_the_users_language()
{
    const auto window = make_main_window([] {});
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    for (QLineEdit *box : {window->tall_text, window->weight_text, window->fat_text}) {
        box->setFocus();
        // As a right click or the menu key asks for it.
        QContextMenuEvent ask(QContextMenuEvent::Mouse, box->rect().center(), box->mapToGlobal(box->rect().center()));
        QApplication::sendEvent(box, &ask);
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QStringList items;
        for (const QAction *action : menu->actions())
            if (!action->isSeparator())
                items << as_shown(action);
        menu->close();
        QCOMPARE(items, expected);
    }
}

QTEST_MAIN(TestTranslations)
#include "test_translations.moc"
