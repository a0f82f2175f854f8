// The Data Collection screen in the running program: the respondent list, its commands, the
// refills it does and does not do, the paper questionnaire command, and one respondent entered,
// reopened and deleted with the keyboard alone.
#include "Controls.h"
#include "GuiTest.h"
#include "ProgramFolder.h"
#include "StartProgram.h"
#include "SurveyFixture.h"
#include "collection/CollectScreen.h"
#include "collection/RespondentRows.h"
#include "collection/frmManualResponse.h"
#include "document/clsQ.h"
#include "platform/DateText.h"
#include "platform/Rtf.h"
#include "platform/Shell.h"
#include "shell/frmMain.h"
#include "widgets/Dialogs.h"
#include "widgets/FlexGrid.h"
#include "widgets/Twips.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <QtTest>

#include <algorithm>
#include <vector>

using namespace collectiontest;

namespace {

QStringList column(const FlexGrid* g, int col)
{
    QStringList cells;
    for (int r = 1; r < g->rows(); ++r)
        cells << g->textMatrix(r, col);
    return cells;
}

QList<qint32> rowIds(const FlexGrid* g)
{
    QList<qint32> ids;
    for (int r = 1; r < g->rows(); ++r)
        ids << g->rowData(r);
    return ids;
}

QStringList comboTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

void key(QWidget* window, Qt::Key k, Qt::KeyboardModifiers modifiers = {})
{
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, k, modifiers);
}

} // namespace

class ListTest : public GuiTest {
    Q_OBJECT

    CollectScreen* s = nullptr;
    FlexGrid* g = nullptr;

    db::Connection& conn() { return w->session().SurveyConnection(); }

    void start(const QList<Question>& questions)
    {
        const QString path = makeSurvey(*folder, QStringLiteral("s.tvq"), questions);
        TestProgram::start();
        if (!w)
            return;
        s = w->collect();
        g = control<FlexGrid>(s, "gRespondents");
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // Opened as the File menu opens it: no question is added, nothing is changed.
        w->DoClose();
        QVERIFY(w->DoOpen(path, true, 1));
    }

    qint64 addRespondent(const QString& date, const QVariant& source, const QVariant& firstAnswer = {})
    {
        conn().execute(
            QStringLiteral("INSERT INTO respondent (submitteddate, source) VALUES (?, ?)"), { date, source });
        const qint64 id = conn().lastInsertId();
        if (firstAnswer.isValid())
            conn().execute(QStringLiteral("INSERT INTO Respondent_Responses (QuestionID, RespondentID, ResponseID, "
                                          "SimpleResponse) VALUES (?, ?, 1, ?)"),
                { questionId(conn(), 1), id, firstAnswer });
        return id;
    }

    void viewDataCollection() { w->action(QStringLiteral("mnuViewDataCollection"))->trigger(); }

private Q_SLOTS:
    void cleanup()
    {
        s = nullptr;
        g = nullptr;
        GuiTest::cleanup();
    }

    // The screen is built on its first showing: a refresh asked for before then, with the
    // respondent to select, is done as the screen shows.
    void aRefreshAskedForBeforeTheFirstShowingSelectsItsRespondent()
    {
        const QString path
            = makeSurvey(*folder, QStringLiteral("s.tvq"), { { QTypeOpenEnded, QStringLiteral("Name?") } });
        TestProgram::start();
        QVERIFY(w);
        w->DoClose();
        QVERIFY(w->DoOpen(path, true, 1));
        QVERIFY(!w->findChild<CollectScreen*>());
        const qint64 older = addRespondent(
            QStringLiteral("2024-01-05 10:00:00"), QStringLiteral("Manual Entry"), QStringLiteral("Ann"));
        const qint64 newer
            = addRespondent(QStringLiteral("2024-03-01 09:30:15"), QStringLiteral("Web"), QStringLiteral("Bo"));
        w->RefreshRespondentList(1, qint32(older));
        w->ShowScreen(QStringLiteral("Respondent"));
        s = w->findChild<CollectScreen*>();
        QVERIFY(s && s->isVisible());
        g = control<FlexGrid>(s, "gRespondents");
        QCOMPARE(rowIds(g), (QList<qint32> { qint32(newer), qint32(older) }));
        QCOMPARE(column(g, 1), (QStringList { QStringLiteral("Bo"), QStringLiteral("Ann") }));
        QCOMPARE(g->rowData(g->row()), qint32(older));
    }

    void respondentsAreListedNewestFirstWithTheirExampleAnswer()
    {
        start({ { QTypeOpenEnded, QStringLiteral("Name?") }, { QTypeRadio, QStringLiteral("Pet?"), { "Cat" } },
            { QTypeOpenEnded, QStringLiteral("City?") } });
        const qint64 jan = addRespondent(
            QStringLiteral("2024-01-05 10:00:00"), QStringLiteral("Manual Entry"), QStringLiteral("Ann"));
        const qint64 mar
            = addRespondent(QStringLiteral("2024-03-01 09:30:15"), QStringLiteral("Web"), QStringLiteral(""));
        const qint64 feb = addRespondent(QStringLiteral("2024-02-10 08:00:00"), QVariant());
        conn().execute(
            QStringLiteral("INSERT INTO Respondent_Responses (QuestionID, RespondentID, ResponseID, SimpleResponse) "
                           "VALUES (?, ?, 1, 'Oslo')"),
            { questionId(conn(), 3), feb });

        viewDataCollection();
        QVERIFY(s->isVisible());
        QVERIFY(control<QWidget>(s, "picRespondentList")->isVisible());
        auto* cboDCExampleQuestion = control<QComboBox>(s, "cboDCExampleQuestion");
        QCOMPARE(comboTexts(cboDCExampleQuestion), (QStringList { "1. Name?", "3. City?" }));
        QCOMPARE(cboDCExampleQuestion->itemData(1).toInt(), questionId(conn(), 3));
        QVERIFY(cboDCExampleQuestion->isVisible());
        QCOMPARE(cboDCExampleQuestion->currentIndex(), 0);

        QCOMPARE(rowIds(g), (QList<qint32> { qint32(mar), qint32(feb), qint32(jan) }));
        QCOMPARE(column(g, 1), (QStringList { "No Answer", "No Answer", "Ann" }));
        QCOMPARE(column(g, 2), (QStringList { "Web", "", "Manual Entry" }));
        const QLocale locale = QLocale::system();
        const QString when = g->textMatrix(1, 0);
        QVERIFY2(when.startsWith(locale.toString(QDate(2024, 3, 1), QLocale::LongFormat) + QStringLiteral(" - ")),
            qPrintable(when));
        QVERIFY2(when.contains(QStringLiteral("30")) && when.contains(QStringLiteral("15")), qPrintable(when));
        // The refill keeps the widths the start-up gave.
        QCOMPARE(g->columnWidth(0), Twips::toPixelsX(s->dateColumnWidth()));
        QCOMPARE(g->colWidthTwips(2), 1600);
        // The whole first row is selected.
        QCOMPARE(g->row(), 1);
        QCOMPARE(g->col(), 0);
        QCOMPARE(g->selectionModel()->selectedIndexes().size(), 3);
        QCOMPARE(g->selectionModel()->selectedRows().value(0).row(), 0);

        // Another example question: the same row stays selected, column 1 shows its answers.
        g->setRow(2);
        cboDCExampleQuestion->setFocus();
        QTest::keyClick(cboDCExampleQuestion, Qt::Key_Down);
        QCOMPARE(cboDCExampleQuestion->currentIndex(), 1);
        QCOMPARE(g->row(), 2);
        QCOMPARE(column(g, 1), (QStringList { "No Answer", "Oslo", "No Answer" }));

        // A row past the end selects the last; a listed id wins over the row.
        w->RefreshRespondentList(7, 0);
        QCOMPARE(g->row(), 3);
        w->RefreshRespondentList(1, qint32(feb));
        QCOMPARE(g->row(), 2);
        QCOMPARE(cboDCExampleQuestion->currentIndex(), 1);
    }

    void withoutOpenQuestionsOrRespondents()
    {
        start({ { QTypeRadio, QStringLiteral("Pet?"), { "Cat" } } });
        viewDataCollection();
        QVERIFY(!control<QComboBox>(s, "cboDCExampleQuestion")->isVisible());
        QCOMPARE(g->rows(), 1);
        QCOMPARE(g->row(), 0);
        // View/Edit, a double click and Delete need a respondent.
        const QString none
            = QStringLiteral("No Respondent has been selected. Please select a Respondent from the list to continue.");
        for (QPushButton* button :
            { control<QPushButton>(s, "cmdEditResponse"), control<QPushButton>(s, "cmdDeleteResponse") }) {
            Dialogs::Script::answer(Dialogs::OK);
            button->click();
            QCOMPARE(Dialogs::Script::lastText(), none);
            QCOMPARE(Dialogs::Script::lastIcon(), Dialogs::Critical);
        }
        Dialogs::Script::answer(Dialogs::OK);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(Dialogs::Script::shown().size(), 3);

        addRespondent(QStringLiteral("2024-01-01 00:00:00"), QStringLiteral("Web"), QStringLiteral("kept"));
        w->RefreshRespondentList(1, 0);
        QCOMPARE(column(g, 1), QStringList { "No Answer" });
    }

    void addingAndCancellingLeavesANewFirstRow()
    {
        start({ { QTypeOpenEnded, QStringLiteral("Name?") } });
        const qint64 older = addRespondent(QStringLiteral("2020-01-01 00:00:00"), QStringLiteral("Web"));
        viewDataCollection();
        auto seen = handleNextModal(QStringLiteral("frmManualResponse"), [](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Survey Response"));
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        control<QPushButton>(s, "cmdCreateResponse")->click();
        QVERIFY(seen->shown);
        QCOMPARE(g->rows(), 3);
        const qint32 added = s->CurrentRespondentID;
        QCOMPARE(
            number(conn(), QStringLiteral("SELECT COUNT(*) FROM respondent WHERE id = ? AND source = 'Manual Entry'"),
                { added }),
            1);
        QCOMPARE(rowIds(g), (QList<qint32> { added, qint32(older) }));
        QCOMPARE(g->textMatrix(1, 1), QStringLiteral("No Answer"));
        QCOMPARE(g->textMatrix(1, 2), QStringLiteral("Manual Entry"));
        QCOMPARE(g->row(), 1);
        QVERIFY(!w->IsFileChanged());
    }

    // A screen reader that reads every cell of a long list leaves few accessible objects behind:
    // after Add Respondent the list it reads is the grid's, the new respondent on top and current,
    // and the objects kept have moved down with their rows.
    void aScreenReaderReadingEveryCellLeavesFewObjects()
    {
        start({ { QTypeOpenEnded, QStringLiteral("Name?") } });
        {
            db::Transaction adding(conn());
            for (int i = 0; i < 3000; ++i)
                addRespondent(QStringLiteral("2024-01-01 10:%1:00").arg(i % 60, 2, 10, QLatin1Char('0')),
                    QStringLiteral("Web"), QStringLiteral("a%1").arg(i));
            adding.commit();
        }
        viewDataCollection();
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(g);
        QAccessibleTableInterface* table = list->tableInterface();
        QVERIFY(table);
        QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Respondents"));
        QCOMPARE(table->rowCount(), 3000);
        QCOMPARE(table->columnCount(), 3);
        const QStringList headers = { "Date and Time", "Sample Response", "Originated From" };
        for (int col = 0; col < 3; ++col) {
            QAccessibleTableCellInterface* cell = table->cellAt(0, col)->tableCellInterface();
            QCOMPARE(cell->columnHeaderCells().value(0)->text(QAccessible::Name), headers.at(col));
            QVERIFY(cell->rowHeaderCells().isEmpty());
        }

        const auto alive = [](QAccessible::Id id) { return QAccessible::accessibleInterface(id) != nullptr; };
        std::vector<QAccessible::Id> walked;
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int col = 0; col < 3; ++col) {
                QAccessibleInterface* cell = table->cellAt(row, col);
                QCOMPARE(cell->text(QAccessible::Name), g->textMatrix(row + 1, col));
                walked.push_back(QAccessible::uniqueId(cell));
            }
        }
        const auto kept = std::count_if(walked.begin(), walked.end(), alive);
        QVERIFY2(kept < 2048, qPrintable(QString::number(kept)));
        QAccessibleInterface* first = list->focusChild();
        QVERIFY(first);
        QCOMPARE(first->tableCellInterface()->rowIndex(), 0);
        const QString firstDate = g->textMatrix(1, 0);
        QCOMPARE(first->text(QAccessible::Name), firstDate);
        const QAccessible::Id firstId = QAccessible::uniqueId(first);

        auto seen = handleNextModal(
            QStringLiteral("frmManualResponse"), [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        control<QPushButton>(s, "cmdCreateResponse")->click();
        QVERIFY(seen->shown);
        QCOMPARE(table->rowCount(), 3001);
        QVERIFY(std::count_if(walked.begin(), walked.end(), alive) <= kept);
        QCOMPARE(table->cellAt(0, 1)->text(QAccessible::Name), QStringLiteral("No Answer"));
        QCOMPARE(table->cellAt(0, 2)->text(QAccessible::Name), QStringLiteral("Manual Entry"));
        QCOMPARE(list->focusChild(), table->cellAt(0, 0));
        QVERIFY(list->focusChild()->state().selected);
        QVERIFY(alive(firstId));
        QCOMPARE(first->tableCellInterface()->rowIndex(), 1);
        QCOMPARE(first->text(QAccessible::Name), firstDate);
        QCOMPARE(table->cellAt(1, 0), first);
    }

    void aRespondentIdThatWouldNotFitAddsNothing()
    {
        start({ { QTypeOpenEnded, QStringLiteral("Name?") } });
        conn().execute(QStringLiteral("INSERT INTO respondent (id, submitteddate, source) VALUES (2147483647, "
                                      "'2024-01-01 00:00:00', 'Web')"));
        viewDataCollection();
        Dialogs::Script::answer(Dialogs::OK);
        bool entryShown = false;
        QTimer::singleShot(0, qApp, [&entryShown] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                entryShown = modal->objectName() == QLatin1String("frmManualResponse");
                modal->close();
            }
        });
        control<QPushButton>(s, "cmdCreateResponse")->click();
        QCoreApplication::processEvents();
        QVERIFY(!entryShown);
        QVERIFY(Dialogs::Script::lastText().startsWith(
            QStringLiteral("Unable to add a respondent. The survey file has no id left for a new respondent")));
        QCOMPARE(number(conn(), QStringLiteral("SELECT COUNT(*) FROM respondent"), {}), 1);
    }

    void deletingRemovesTheRespondentWithItsAnswersOrNothing()
    {
        start({ { QTypeOpenEnded, QStringLiteral("Name?") } });
        const qint64 older
            = addRespondent(QStringLiteral("2024-01-01 00:00:00"), QStringLiteral("Web"), QStringLiteral("A"));
        const qint64 newer
            = addRespondent(QStringLiteral("2024-06-01 00:00:00"), QStringLiteral("Web"), QStringLiteral("B"));
        viewDataCollection();

        // No keeps it.
        Dialogs::Script::answer(Dialogs::No);
        auto* cmdDeleteResponse = control<QPushButton>(s, "cmdDeleteResponse");
        cmdDeleteResponse->click();
        QCOMPARE(Dialogs::Script::lastText(),
            QStringLiteral("Delete Respondent? This will delete all responses provided by this Respondent."));
        QCOMPARE(Dialogs::Script::lastButtons(), Dialogs::YesNo);
        QCOMPARE(g->rows(), 3);

        // A delete that fails half way keeps the answers as well as the respondent.
        conn().execute(
            QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON respondent BEGIN SELECT RAISE(ABORT, 'locked'); END"));
        Dialogs::Script::answer(Dialogs::Yes);
        Dialogs::Script::answer(Dialogs::OK);
        cmdDeleteResponse->click();
        QVERIFY2(Dialogs::Script::lastText().startsWith(QStringLiteral("Unable to delete the respondent. locked")),
            qPrintable(Dialogs::Script::lastText()));
        QCOMPARE(answers(conn(), newer).size(), 1);
        conn().execute(QStringLiteral("DROP TRIGGER keep"));

        Dialogs::Script::answer(Dialogs::Yes);
        cmdDeleteResponse->click();
        QCOMPARE(rowIds(g), QList<qint32> { qint32(older) });
        QVERIFY(answers(conn(), newer).isEmpty());
        QCOMPARE(answers(conn(), older).size(), 1);

        // Deleting the only respondent leaves the header row selected.
        Dialogs::Script::answer(Dialogs::Yes);
        cmdDeleteResponse->click();
        QCOMPARE(g->rows(), 1);
        QCOMPARE(g->row(), 0);
    }

    void aScreenNotOnViewIsRefilledWhenShown()
    {
        start({ { QTypeOpenEnded, QStringLiteral("Name?") } });
        int refills = 0;
        connect(g->model(), &QAbstractItemModel::modelReset, this, [&refills] { ++refills; });
        addRespondent(QStringLiteral("2024-01-01 00:00:00"), QStringLiteral("Web"), QStringLiteral("Ann"));

        // Saving the design on the Design screen refills nothing.
        w->MarkFileChanged();
        QVERIFY(w->DoSave());
        QCOMPARE(refills, 0);
        QCOMPARE(g->rows(), 1);

        // Showing the screen refills it once, with what the file holds now.
        viewDataCollection();
        QCOMPARE(refills, 1);
        QCOMPARE(column(g, 1), QStringList { "Ann" });
        QCOMPARE(g->row(), 1);

        // On view, a refill is done at once.
        addRespondent(QStringLiteral("2024-02-01 00:00:00"), QStringLiteral("Web"));
        w->RefreshRespondentList(1, 0);
        QCOMPARE(refills, 2);
        QCOMPARE(g->rows(), 3);
    }

    // The example answers are read as the rows come into view: a row scrolled to shows the answer
    // read as it was drawn, a row never drawn the answer stored when it is asked for.
    void aRowScrolledToShowsTheAnswerReadAsItIsDrawn()
    {
        start({ { QTypeOpenEnded, QStringLiteral("Name?") }, { QTypeOpenEnded, QStringLiteral("City?") } });
        {
            db::Transaction adding(conn());
            for (int i = 0; i < 3000; ++i)
                addRespondent(
                    QStringLiteral("2024-01-01 10:00:00"), QStringLiteral("Web"), QStringLiteral("a%1").arg(i));
            adding.commit();
        }
        viewDataCollection();
        g->scrollToBottom();
        g->viewport()->repaint();
        const int last = g->rows() - 1;
        QVERIFY(g->rowAt(g->viewport()->height() - 1) == last - 1 || g->rowAt(g->viewport()->height() - 1) == -1);
        conn().execute(QStringLiteral("UPDATE Respondent_Responses SET SimpleResponse = 'b' || RespondentID"));
        // The oldest respondent, the first added.
        QCOMPARE(g->textMatrix(last, 1), QStringLiteral("a0"));
        QCOMPARE(g->textMatrix(1500, 1), QStringLiteral("b%1").arg(g->rowData(1500)));

        // Another example question, and this one again: its answers are read anew.
        control<QComboBox>(s, "cboDCExampleQuestion")->setFocus();
        QTest::keyClick(control<QComboBox>(s, "cboDCExampleQuestion"), Qt::Key_Down);
        QCOMPARE(g->textMatrix(last, 1), QStringLiteral("No Answer"));
        QTest::keyClick(control<QComboBox>(s, "cboDCExampleQuestion"), Qt::Key_Up);
        QCOMPARE(control<QComboBox>(s, "cboDCExampleQuestion")->currentIndex(), 0);
        QCOMPARE(g->textMatrix(last, 1), QStringLiteral("b%1").arg(g->rowData(last)));

        // A letter typed in the list searches nothing: it would make the texts of every row.
        g->setRow(5);
        g->setFocus();
        QTest::keyClicks(g, QStringLiteral("M"));
        QCOMPARE(g->row(), 5);
    }

    // Back from answer entry and after a delete only the respondent concerned is read again, and
    // shown selected after an entry; every row's texts are those a full refill gives.
    void theRowsAfterEntryOrDeleteAreThoseOfAFullRefill()
    {
        start({ { QTypeOpenEnded, QStringLiteral("Name?") }, { QTypeOpenEnded, QStringLiteral("City?") } });
        struct Respondent {
            QString date;
            QVariant source;
            QVariant answer;
        };
        const QList<Respondent> respondents = {
            { QStringLiteral("2999-01-01 00:00:00"), QStringLiteral("Web"), QStringLiteral("future") },
            { QStringLiteral("2024-03-01 09:30:15"), QStringLiteral("Manual Entry"), QStringLiteral("") },
            { QStringLiteral("2024-03-01 09:30:15"), QVariant(), QVariant() },
            { QStringLiteral("2024-02-29 23:59:59"), QStringLiteral("Imported"), QStringLiteral("Ann") },
            { QStringLiteral("2024-1-5"), QStringLiteral("Web"), QStringLiteral("odd date") },
            { QString(), QStringLiteral("Web"), QStringLiteral("no date") },
        };
        QList<qint64> ids;
        for (const Respondent& r : respondents)
            ids << addRespondent(r.date, r.source, r.answer);
        viewDataCollection();
        int refills = 0;
        connect(g->model(), &QAbstractItemModel::modelReset, this, [&refills] { ++refills; });
        const auto asARefillShows = [this] { return gridTexts() == freshTexts(); };

        struct Step {
            const char* what;
            std::function<void()> command;
            std::function<int()> selectedRow;
            int refills;
        };
        const auto edit = [this](int row, const QString& text) {
            g->setRow(row);
            auto seen = handleNextModal(QStringLiteral("frmManualResponse"), [text](QWidget* d) {
                auto* dialog = static_cast<frmManualResponse*>(d);
                dialog->txtDCSimpleResponse->setPlainText(text);
                dialog->cmdDCAnswersNext->click();
                dialog->cmdDCAnswersCancel->click();
            });
            control<QPushButton>(s, "cmdEditResponse")->click();
            QVERIFY(seen->shown);
        };
        qint32 edited = 0;
        const std::vector<Step> steps = {
            { "added and cancelled: after the future one",
                [this] {
                    auto seen = handleNextModal(
                        QStringLiteral("frmManualResponse"), [](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); });
                    control<QPushButton>(s, "cmdCreateResponse")->click();
                    QVERIFY(seen->shown);
                },
                [this] { return 2; }, 0 },
            { "an answer changed: the row stays and is selected",
                [&] {
                    edited = g->rowData(5);
                    edit(5, QStringLiteral("Zed"));
                },
                [&] { return g->rowData(5) == edited && g->textMatrix(5, 1) == QLatin1String("Zed") ? 5 : -1; }, 0 },
            { "deleted",
                [this] {
                    g->setRow(4);
                    Dialogs::Script::answer(Dialogs::Yes);
                    control<QPushButton>(s, "cmdDeleteResponse")->click();
                },
                [] { return 1; }, 0 },
            { "imported behind the list's back, then one added",
                [&] {
                    addRespondent(
                        QStringLiteral("2024-06-01 00:00:00"), QStringLiteral("Web"), QStringLiteral("imported"));
                    auto seen = handleNextModal(
                        QStringLiteral("frmManualResponse"), [](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); });
                    control<QPushButton>(s, "cmdCreateResponse")->click();
                },
                [] { return 2; }, 1 },
        };
        for (const Step& step : steps) {
            qInfo() << step.what;
            refills = 0;
            step.command();
            QCOMPARE(refills, step.refills);
            QCOMPARE(g->row(), step.selectedRow());
            QVERIFY(asARefillShows());
        }
        QCOMPARE(g->rows(), int(ids.size()) + 3);
        QVERIFY(gridTexts().join(QLatin1Char('\n')).contains(QStringLiteral("|imported|Web")));
    }

    // The grid's rows against a fresh read of the file, every column.
    QStringList gridTexts() const
    {
        QStringList all;
        for (int r = 1; r < g->rows(); ++r)
            all << QStringLiteral("%1|%2|%3|%4")
                       .arg(g->rowData(r))
                       .arg(g->textMatrix(r, 0), g->textMatrix(r, 1), g->textMatrix(r, 2));
        return all;
    }
    QStringList freshTexts()
    {
        RespondentRows fresh(conn());
        auto* combo = control<QComboBox>(s, "cboDCExampleQuestion");
        fresh.read(combo->currentIndex() >= 0 ? combo->currentData().toInt() : -1);
        QStringList all;
        for (int r = 0; r < fresh.rowCount(); ++r)
            all << QStringLiteral("%1|%2|%3|%4")
                       .arg(fresh.rowData(r))
                       .arg(fresh.text(r, 0), fresh.text(r, 1), fresh.text(r, 2));
        return all;
    }

    // Another program changes the survey file while the list shows it; each command then meets
    // the file as it is: it acts on the respondent its row shows or says why it does not, answer
    // entry stores a page only into what it showed, and the rows afterwards are a fresh read's.
    void commandsMeetTheFileAsAnotherProgramLeftIt()
    {
        start({ { QTypeOpenEnded, QStringLiteral("Name?") }, { QTypeOpenEnded, QStringLiteral("City?") } });
        QList<qint64> ids;
        for (int i = 1; i <= 6; ++i)
            ids << addRespondent(QStringLiteral("2024-0%1-01 10:00:00").arg(i), QStringLiteral("Web"),
                QStringLiteral("answer %1").arg(i));
        viewDataCollection();
        db::Connection other;
        other.open(conn().path());
        const auto select = [this](qint64 id) {
            for (int r = 1; r < g->rows(); ++r) {
                if (g->rowData(r) == id)
                    g->setRow(r);
            }
            QCOMPARE(g->rowData(g->row()), qint32(id));
        };
        const auto click = [this](const char* name) { control<QPushButton>(s, name)->click(); };
        // Answer entry on a respondent; the other program changes the file while the first page is
        // on screen, then the user types an answer and presses Next.
        const auto nextAfter = [&](qint64 id, const QStringList& change) {
            select(id);
            auto seen = handleNextModal(QStringLiteral("frmManualResponse"), [&other, change](QWidget* d) {
                auto* dialog = static_cast<frmManualResponse*>(d);
                for (const QString& statement : change)
                    other.execute(statement);
                dialog->txtDCSimpleResponse->setPlainText(QStringLiteral("typed"));
                Dialogs::Script::answer(Dialogs::OK);
                dialog->cmdDCAnswersNext->click();
                QVERIFY(!dialog->isVisible());
            });
            click("cmdEditResponse");
            QVERIFY(seen->shown);
        };

        struct Step {
            const char* what;
            std::function<void()> run;
            QString message;
        };
        const std::vector<Step> steps = {
            { "a source changed, then Delete of its row",
                [&] {
                    select(ids.at(5));
                    other.execute(
                        QStringLiteral("UPDATE respondent SET source = 'Imported' WHERE id = ?"), { ids.at(5) });
                    Dialogs::Script::answer(Dialogs::OK);
                    click("cmdDeleteResponse");
                    QCOMPARE(
                        number(conn(), QStringLiteral("SELECT COUNT(*) FROM respondent WHERE id = ?"), { ids.at(5) }),
                        1);
                    QCOMPARE(g->rowData(g->row()), qint32(ids.at(5)));
                },
                QStringLiteral("This respondent was changed by another program; nothing was deleted.") },
            { "a respondent deleted, then View/Edit of its row",
                [&] {
                    select(ids.at(2));
                    other.execute(
                        QStringLiteral("DELETE FROM Respondent_Responses WHERE RespondentID = ?"), { ids.at(2) });
                    other.execute(QStringLiteral("DELETE FROM respondent WHERE id = ?"), { ids.at(2) });
                    Dialogs::Script::answer(Dialogs::OK);
                    click("cmdEditResponse");
                    QCOMPARE(g->row(), 1);
                },
                QStringLiteral("This respondent was deleted by another program.") },
            { "a respondent added, then Delete of another row",
                [&] {
                    select(ids.at(0));
                    other.execute(QStringLiteral("INSERT INTO respondent (submitteddate, source) VALUES "
                                                 "('2024-03-15 00:00:00', 'Web')"));
                    Dialogs::Script::answer(Dialogs::Yes);
                    click("cmdDeleteResponse");
                    QCOMPARE(
                        number(conn(), QStringLiteral("SELECT COUNT(*) FROM respondent WHERE id = ?"), { ids.at(0) }),
                        0);
                },
                QStringLiteral("Delete Respondent? This will delete all responses provided by this Respondent.") },
            { "an example answer changed, then Add Respondent",
                [&] {
                    other.execute(QStringLiteral("UPDATE Respondent_Responses SET SimpleResponse = 'new' "
                                                 "WHERE RespondentID = ?"),
                        { ids.at(4) });
                    auto seen = handleNextModal(
                        QStringLiteral("frmManualResponse"), [](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); });
                    click("cmdCreateResponse");
                    QVERIFY(seen->shown);
                },
                QString() },
            { "its respondent deleted while answer entry shows it, then Next",
                [&] {
                    nextAfter(ids.at(3),
                        { QStringLiteral("DELETE FROM Respondent_Responses WHERE RespondentID = %1").arg(ids.at(3)),
                            QStringLiteral("DELETE FROM respondent WHERE id = %1").arg(ids.at(3)) });
                    QCOMPARE(g->row(), 1);
                },
                QStringLiteral(
                    "This respondent was deleted by another program; the answers on this page were not stored.") },
            { "its question moved while answer entry shows it, then Next",
                [&] {
                    nextAfter(ids.at(4), { QStringLiteral("UPDATE question SET pos = 3 - pos") });
                    QCOMPARE(answers(conn(), ids.at(4)), QStringList { "2|1|new|NULL" });
                },
                QStringLiteral("This question was changed by another program; the answers on this page were not "
                               "stored.") },
            { "a date changed, then a scroll",
                [&] {
                    other.execute(
                        QStringLiteral("UPDATE respondent SET submitteddate = '2030-01-01 00:00:00' WHERE id = ?"),
                        { ids.at(1) });
                    g->scrollToBottom();
                    g->viewport()->repaint();
                    QCoreApplication::processEvents();
                },
                QString() },
        };
        for (const Step& step : steps) {
            qInfo() << step.what;
            const qsizetype prompts = Dialogs::Script::shown().size();
            step.run();
            QCOMPARE(Dialogs::Script::shown().size(), prompts + (step.message.isEmpty() ? 0 : 1));
            if (!step.message.isEmpty())
                QCOMPARE(Dialogs::Script::lastText(), step.message);
            QCOMPARE(gridTexts(), freshTexts());
            QCOMPARE(number(conn(),
                         QStringLiteral("SELECT COUNT(*) FROM Respondent_Responses WHERE RespondentID NOT IN "
                                        "(SELECT id FROM respondent)")),
                0);
        }
    }

    // The list is read again only when the file changed since it was read; another example
    // question reads only the answers of the rows drawn.
    void theListIsReadAgainOnlyWhenTheFileChanged()
    {
        start({ { QTypeOpenEnded, QStringLiteral("Name?") }, { QTypeOpenEnded, QStringLiteral("City?") } });
        addRespondent(QStringLiteral("2024-01-01 10:00:00"), QStringLiteral("Web"), QStringLiteral("Ann"));
        viewDataCollection();
        const RespondentAnswers::List& list = s->respondentList();
        db::Connection other;
        other.open(conn().path());
        auto* combo = control<QComboBox>(s, "cboDCExampleQuestion");

        struct Step {
            const char* what;
            std::function<void()> run;
            int reads;
        };
        const std::vector<Step> steps = {
            { "Data Collection shown again", [&] { viewDataCollection(); }, 0 },
            { "Design, then Data Collection",
                [&] {
                    w->action(QStringLiteral("mnuViewDesign"))->trigger();
                    viewDataCollection();
                },
                0 },
            { "another example question",
                [&] {
                    combo->setFocus();
                    QTest::keyClick(combo, Qt::Key_Down);
                    QCOMPARE(column(g, 1), QStringList { "No Answer" });
                },
                0 },
            { "changed by another program, then shown",
                [&] {
                    w->action(QStringLiteral("mnuViewDesign"))->trigger();
                    other.execute(QStringLiteral("UPDATE respondent SET source = 'Imported'"));
                    viewDataCollection();
                },
                1 },
            { "a respondent imported through the program's connection",
                [&] {
                    addRespondent(QStringLiteral("2024-02-01 10:00:00"), QStringLiteral("Web"));
                    w->RefreshRespondentList(1, 0);
                },
                1 },
        };
        for (const Step& step : steps) {
            qInfo() << step.what;
            const int reads = list.reads();
            step.run();
            QCOMPARE(list.reads(), reads + step.reads);
            QCOMPARE(gridTexts(), freshTexts());
        }
    }

    // The "Date and Time" column shows the whole long date and time of the locale, its widest
    // weekday and month too, taking the room from "Sample Response"; 3500 twips at least.
    void theDateColumnShowsTheWholeDateAndTime_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("en_US") << QStringLiteral("en_US");
        QTest::newRow("de_DE") << QStringLiteral("de_DE");
        // Long month names in the genitive: "Σεπτεμβρίου".
        QTest::newRow("el_GR") << QStringLiteral("el_GR");
    }

    void theDateColumnShowsTheWholeDateAndTime()
    {
        QFETCH(QString, locale);
        QLocale::setDefault(QLocale(locale));
        const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::system()); });
        start({ { QTypeOpenEnded, QStringLiteral("Name?") } });
        addRespondent(QStringLiteral("2026-12-12 14:30:00"), QStringLiteral("Manual Entry"), QStringLiteral("Ann"));
        viewDataCollection();
        QVERIFY(g->colWidthTwips(0) >= 3500);
        // Every day of a year at every hour fits the column within the cell's margins.
        const QFontMetrics metrics(g->font());
        const int margin = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
        const int room = g->columnWidth(0) - 2 * margin;
        const QLocale shown;
        const QString timeFormat = timeFormatWithoutZone(shown);
        int widest = 0;
        for (QDate day(2026, 1, 1); day.year() == 2026; day = day.addDays(1)) {
            for (int hour = 0; hour < 24; ++hour)
                widest = std::max(widest,
                    metrics.horizontalAdvance(
                        RespondentRows::dateTimeText(shown, timeFormat, day, QTime(hour, 59, 59))));
        }
        QVERIFY2(widest <= room, qPrintable(QStringLiteral("%1 > %2").arg(widest).arg(room)));
        QVERIFY(metrics.horizontalAdvance(g->textMatrix(1, 0)) <= room);
        QVERIFY2(g->textMatrix(1, 0).startsWith(shown.toString(QDate(2026, 12, 12), QLocale::LongFormat)),
            qPrintable(g->textMatrix(1, 0)));
        // The room comes from the example answers: the columns still fit the grid.
        QVERIFY(g->columnWidth(0) + g->columnWidth(1) + g->columnWidth(2) <= g->viewport()->width());
        QVERIFY(g->colWidthTwips(1) > 1600);
    }

    void thePaperQuestionnaireIsWrittenWholeOrNotAtAll()
    {
        start({ { QTypeCheck, QStringLiteral("Fruit?"), { "Apple" } },
            { QTypeMatrix, QStringLiteral("Rate"), { "Food" } } });
        const QString path = folder->file(QStringLiteral("out.rtf"));
        QAction* command = w->action(QStringLiteral("mnuDataCollectionPaperSurvey"));
        QCOMPARE(command->text(), QStringLiteral("Create &Paper Based Survey..."));

        // A cancelled dialog ends the command silently.
        Dialogs::Script::cancelFile();
        command->trigger();
        QCOMPARE(Dialogs::Script::shown().size(), 1);
        const Dialogs::FileRequest request = Dialogs::Script::lastFileRequest();
        QCOMPARE(request.fileName, QStringLiteral("PaperSurvey.rtf"));
        QCOMPARE(request.filter, QStringLiteral("Rich Text Format (*.rtf)|*.rtf"));
        QVERIFY(request.flags & Dialogs::OverwritePrompt);
        QVERIFY(request.flags & Dialogs::PathMustExist);

        Dialogs::Script::fileName(path);
        Dialogs::Script::answer(Dialogs::Yes);
        Shell::clearRecorded();
        command->trigger();
        QCOMPARE(Dialogs::Script::lastText(), QStringLiteral("View paper based survey now?"));
        QCOMPARE(Dialogs::Script::lastIcon(), Dialogs::Question);
        QCOMPARE(Shell::recorded(), QStringList { path });
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray first = file.readAll();
        file.close();
        QVERIFY(rtf::toPlainText(QString::fromLatin1(first)).contains(QStringLiteral("\tApple\t")));

        // A desktop without a program for it: the message, a moment later, says where it is.
        Shell::setLauncher([](const QString&) { return false; });
        Dialogs::Script::fileName(path);
        Dialogs::Script::answer(Dialogs::Yes);
        Dialogs::Script::answer(Dialogs::OK);
        command->trigger();
        QCOMPARE(Dialogs::Script::lastText(), QStringLiteral("View paper based survey now?"));
        QTRY_COMPARE(Dialogs::Script::lastText(),
            QStringLiteral("The paper survey was saved as ") + QDir::toNativeSeparators(path)
                + QStringLiteral(", but no program to open it was found."));
        QCOMPARE(Dialogs::Script::lastIcon(), Dialogs::Exclamation);
        Shell::setRecording(true);

        // A failure on the way leaves the earlier file as it was.
        conn().execute(QStringLiteral("DROP TABLE responsematrix"));
        Dialogs::Script::fileName(path);
        Dialogs::Script::answer(Dialogs::OK);
        command->trigger();
        QVERIFY2(Dialogs::Script::lastText().startsWith(
                     QStringLiteral("Unable to write to file ") + path + QLatin1Char(' ')),
            qPrintable(Dialogs::Script::lastText()));
        QCOMPARE(Dialogs::Script::lastIcon(), Dialogs::Critical);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), first);
        QCOMPARE(folder->files(QStringLiteral("out.rtf*")), QStringList { "out.rtf" });
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void aRespondentIsEnteredReopenedAndDeletedByKeyboard()
    {
        start({ { QTypeOpenEnded, QStringLiteral("Name?") },
            { QTypeCheck, QStringLiteral("Fruit?"), { "Apple", "Banana", "Cherry" } },
            { QTypeRadio, QStringLiteral("Pet?"), { "Cat", "Dog", "Fish" } },
            { QTypeMatrix, QStringLiteral("Rate"), { "Food", "Room" } }, { QTypeText, QStringLiteral("Thanks") } });
        viewDataCollection();

        auto entered = handleNextModal(QStringLiteral("frmManualResponse"), [](QWidget* d) {
            d->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), d);
            // Open-ended: type, then Tab past Previous to Next and press it.
            QTest::keyClicks(d->focusWidget(), QStringLiteral("Ann"));
            key(d, Qt::Key_Tab);
            key(d, Qt::Key_Tab);
            QCOMPARE(d->focusWidget()->objectName(), QStringLiteral("cmdDCAnswersNext"));
            key(d, Qt::Key_Space);
            // Check: Space ticks, Tab moves to the next answer, Enter presses Next.
            key(d, Qt::Key_Space);
            key(d, Qt::Key_Tab);
            key(d, Qt::Key_Tab);
            key(d, Qt::Key_Space);
            key(d, Qt::Key_Return);
            // Radio: Down moves to the next option, Space chooses it.
            key(d, Qt::Key_Down);
            key(d, Qt::Key_Space);
            key(d, Qt::Key_Return);
            // Matrix: arrows move, Space and Enter choose; Tab leaves the grid for the buttons.
            QCOMPARE(d->focusWidget()->objectName(), QStringLiteral("gMatrix"));
            key(d, Qt::Key_Right);
            key(d, Qt::Key_Space);
            key(d, Qt::Key_Down);
            key(d, Qt::Key_Right);
            key(d, Qt::Key_Right);
            key(d, Qt::Key_Return);
            key(d, Qt::Key_Tab);
            key(d, Qt::Key_Tab);
            key(d, Qt::Key_Return);
            // Instruction text: Enter, and the survey is completed.
            Dialogs::Script::answer(Dialogs::OK);
            key(d, Qt::Key_Return);
            QVERIFY(!d->isVisible());
        });
        control<QPushButton>(s, "cmdCreateResponse")->click();
        QVERIFY(entered->shown);
        QCOMPARE(Dialogs::Script::lastText(), QStringLiteral("Survey completed."));
        const qint32 id = s->CurrentRespondentID;
        QCOMPARE(rowIds(g), QList<qint32> { id });
        QCOMPARE(column(g, 1), QStringList { "Ann" });
        db::Connection& c = conn();
        const auto response = [&c](int q, int r) { return QString::number(responseId(c, q, r)); };
        QCOMPARE(answers(c, id),
            (QStringList { "1|1|Ann|NULL", "2|" + response(2, 1) + "||NULL", "2|" + response(2, 3) + "||NULL",
                "3|" + response(3, 2) + "||NULL", "4|" + response(4, 1) + "||" + QString::number(columnId(c, 2)),
                "4|" + response(4, 2) + "||" + QString::number(columnId(c, 4)) }));

        // View/Edit shows the stored answers again; Esc leaves them as they are.
        auto reopened = handleNextModal(QStringLiteral("frmManualResponse"), [](QWidget* d) {
            auto* dialog = static_cast<frmManualResponse*>(d);
            QCOMPARE(dialog->txtDCSimpleResponse->toPlainText(), QStringLiteral("Ann"));
            dialog->cmdDCAnswersNext->click();
            QVERIFY(dialog->chkDCCheck.at(0)->isChecked());
            QVERIFY(!dialog->chkDCCheck.at(1)->isChecked());
            QVERIFY(dialog->chkDCCheck.at(2)->isChecked());
            dialog->cmdDCAnswersNext->click();
            QVERIFY(dialog->optDCRadio.at(1)->isChecked());
            dialog->cmdDCAnswersNext->click();
            QCOMPARE(dialog->gMatrix->textMatrix(1, 2), QStringLiteral("Yes"));
            QCOMPARE(dialog->gMatrix->textMatrix(2, 4), QStringLiteral("Yes"));
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        g->setFocus();
        QTest::keyClick(control<QPushButton>(s, "cmdEditResponse"), Qt::Key_Space);
        QVERIFY(reopened->shown);
        QCOMPARE(answers(c, id).size(), 6);

        Dialogs::Script::answer(Dialogs::Yes);
        QTest::keyClick(control<QPushButton>(s, "cmdDeleteResponse"), Qt::Key_Space);
        QCOMPARE(g->rows(), 1);
        QCOMPARE(number(c, QStringLiteral("SELECT COUNT(*) FROM Respondent_Responses")), 0);
        QCOMPARE(number(c, QStringLiteral("SELECT COUNT(*) FROM respondent")), 0);
    }
};

int main(int argc, char** argv)
{
    return runGuiTest<ListTest>(argc, argv);
}

#include "test_list.moc"
