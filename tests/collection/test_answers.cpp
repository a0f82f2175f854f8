// The respondents' answers without a window: a page of each question type stored and read back, a
// page left as shown writing nothing, stores and deletes that fail whole, and the respondent
// list's rows with their example answers.
#include "SurveyFixture.h"
#include "document/RespondentAnswers.h"
#include "document/RespondentList.h"
#include "document/clsQ.h"
#include "platform/Rtf.h"

#include <QVariant>

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>

using namespace collectiontest;
using namespace RespondentAnswers;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '{' << list.join(QLatin1String(", ")).toStdString() << '}';
}
QT_END_NAMESPACE

namespace RespondentAnswers {
inline void PrintTo(const Answers& a, std::ostream* os)
{
    *os << "{text \"" << a.text.toStdString() << "\", chosen";
    for (const bool chosen : a.chosen)
        *os << ' ' << chosen;
    *os << ", cells";
    for (const int cell : a.cells)
        *os << ' ' << cell;
    *os << '}';
}
} // namespace RespondentAnswers

namespace {

// Answers of the three shapes.
Answers typed(const QString& text)
{
    Answers answers;
    answers.text = text;
    return answers;
}

Answers ticked(const QList<bool>& chosen)
{
    Answers answers;
    answers.chosen = chosen;
    return answers;
}

Answers cellsOf(const QList<int>& cells)
{
    Answers answers;
    answers.cells = cells;
    return answers;
}

class AnswersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SurveyFile::openConnection(c, makeSurvey(folder, QStringLiteral("s.tvq"), kSurvey));
        respondent = addRespondent(c);
    }

    Page page(int pos)
    {
        std::optional<Page> read = readPage(c, respondent, pos);
        if (!read)
            ADD_FAILURE() << "no page at " << pos;
        return read.value_or(Page());
    }

    StoreResult store(int pos, const Answers& answers) { return storePage(c, respondent, page(pos), answers); }

    // The respondent's rows of the question at a position, in the order stored: ResponseID,
    // SimpleResponse, ResponseMatrixID; with their ids when asked, which a row written again changes.
    QStringList rowsAt(int pos, bool withIds = false)
    {
        return rows(c,
            QStringLiteral("SELECT %1ResponseID, SimpleResponse, ResponseMatrixID FROM Respondent_Responses "
                           "WHERE RespondentID = ? AND QuestionID = ? ORDER BY id")
                .arg(withIds ? QStringLiteral("id, ") : QString()),
            { respondent, questionId(c, pos) });
    }

    void insertRow(int pos, int response, const QVariant& text = QString(), const QVariant& column = QVariant())
    {
        c.execute(QStringLiteral("INSERT INTO Respondent_Responses (QuestionID, RespondentID, ResponseID, "
                                 "SimpleResponse, ResponseMatrixID) VALUES (?, ?, ?, ?, ?)"),
            { questionId(c, pos), respondent, response, text, column });
    }

    ProgramFolder folder;
    db::Connection c;
    qint32 respondent = 0;
};

TEST_F(AnswersTest, EachTypeOfPageIsStoredAndReadBack)
{
    const QString b = QString::number(responseId(c, 2, 2));
    const QString d = QString::number(responseId(c, 2, 4));
    const QString fish = QString::number(responseId(c, 3, 3));
    const QString food = QString::number(responseId(c, 5, 1));
    const QString room = QString::number(responseId(c, 5, 2));
    struct Case {
        int pos;
        Answers answers;
        QStringList rows;
    };
    // Matrix cells are stored column by column: Room's first column before Food's third.
    const QList<Case> cases = {
        { 1, typed(QStringLiteral("Ann\r\nLee")), { "1|Ann\r\nLee|NULL" } },
        { 2, ticked({ false, true, false, true }), { b + "||NULL", d + "||NULL" } },
        { 3, ticked({ false, false, true }), { fish + "||NULL" } },
        { 4, typed(QString()), { "1||NULL" } },
        { 5, cellsOf({ 2, 0 }),
            { room + "||" + QString::number(columnId(c, 1)), food + "||" + QString::number(columnId(c, 3)) } },
        { 6, {}, {} },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.pos);
        EXPECT_FALSE(page(each.pos).anyStored);
        EXPECT_EQ(store(each.pos, each.answers), each.rows.isEmpty() ? StoreResult::Unchanged : StoreResult::Stored);
        EXPECT_EQ(rowsAt(each.pos), each.rows);
        const Page again = page(each.pos);
        EXPECT_EQ(again.anyStored, !each.rows.isEmpty());
        EXPECT_EQ(again.stored, each.answers);
    }

    // What the pages show of their questions.
    const Page check = page(2);
    EXPECT_EQ(check.number, QStringLiteral("2"));
    EXPECT_EQ(rtf::toPlainText(check.question), QStringLiteral("Fruit?"));
    ASSERT_EQ(check.responses.size(), 4);
    EXPECT_EQ(check.responses.at(3).name, QStringLiteral("D"));
    EXPECT_EQ(check.responses.at(3).id, d.toInt());
    const Page matrix = page(5);
    ASSERT_EQ(matrix.responses.size(), 2);
    EXPECT_EQ(matrix.responses.at(1).name, QStringLiteral("Room"));
    ASSERT_EQ(matrix.columns.size(), 5);
    EXPECT_EQ(matrix.columns.at(4).id, columnId(c, 5));
    EXPECT_EQ(page(6).type, QTypeText);
    EXPECT_FALSE(readPage(c, respondent, 7).has_value());
}

TEST_F(AnswersTest, APageLeftAsShownWritesNothing)
{
    // A page never stored: an open answer is stored even when empty, the other types store nothing.
    EXPECT_EQ(store(1, page(1).stored), StoreResult::Stored);
    EXPECT_EQ(rowsAt(1), QStringList { "1||NULL" });
    for (const int pos : { 2, 3, 5, 6 }) {
        SCOPED_TRACE(pos);
        EXPECT_EQ(store(pos, page(pos).stored), StoreResult::Unchanged);
        EXPECT_TRUE(rowsAt(pos).isEmpty());
    }

    const QList<std::pair<int, Answers>> answered = {
        { 1, typed(QStringLiteral("Ann")) },
        { 2, ticked({ true, false, false, true }) },
        { 3, ticked({ false, true, false }) },
        { 5, cellsOf({ 4, 1 }) },
    };
    for (const auto& [pos, answers] : answered)
        ASSERT_EQ(store(pos, answers), StoreResult::Stored);
    for (const auto& [pos, answers] : answered) {
        SCOPED_TRACE(pos);
        const QStringList before = rowsAt(pos, true);
        EXPECT_EQ(store(pos, page(pos).stored), StoreResult::Unchanged);
        EXPECT_EQ(rowsAt(pos, true), before);
        // Changed, the page is written again.
        Answers changed = answers;
        if (pos == 1)
            changed.text += QLatin1Char('!');
        else if (pos == 2)
            changed.chosen[0] = false;
        else if (pos == 3)
            changed.chosen = { true, false, false };
        else
            changed.cells[0] = 0;
        EXPECT_EQ(store(pos, changed), StoreResult::Stored);
        EXPECT_NE(rowsAt(pos, true), before);
        EXPECT_EQ(page(pos).stored, changed);
    }
}

TEST_F(AnswersTest, StoredRowsAreShownAsThePageCanShowThemAndKeptUntilChanged)
{
    const int cat = responseId(c, 3, 1);
    const int fish = responseId(c, 3, 3);
    const int food = responseId(c, 5, 1);
    const int room = responseId(c, 5, 2);
    // Two options of a radio question; a check row naming a response of another question; a
    // matrix row stored twice, and one stored with a column of no scale of the page.
    insertRow(3, fish);
    insertRow(3, cat);
    insertRow(2, cat);
    insertRow(5, food, QString(), columnId(c, 2));
    insertRow(5, food, QString(), columnId(c, 4));
    insertRow(5, room, QString(), 999);
    insertRow(1, 1, QVariant());
    insertRow(1, 1, QStringLiteral("second"));

    const QList<std::pair<int, Answers>> shown = {
        { 1, typed(QString()) }, // the first row, its Null as ""
        { 2, ticked({ false, false, false, false }) },
        { 3, ticked({ false, false, true }) }, // the last stored option in response order
        { 5, cellsOf({ 1, -1 }) }, // the first stored row of a matrix row
    };
    for (const auto& [pos, answers] : shown) {
        SCOPED_TRACE(pos);
        const Page p = page(pos);
        EXPECT_TRUE(p.anyStored);
        EXPECT_EQ(p.stored, answers);
        const QStringList before = rowsAt(pos, true);
        EXPECT_EQ(store(pos, p.stored), StoreResult::Unchanged);
        EXPECT_EQ(rowsAt(pos, true), before);
    }

    // Changed, the page's rows replace every row stored for its question.
    EXPECT_EQ(store(5, cellsOf({ 1, 1 })), StoreResult::Stored);
    EXPECT_EQ(rowsAt(5),
        (QStringList { QString::number(food) + "||" + QString::number(columnId(c, 2)),
            QString::number(room) + "||" + QString::number(columnId(c, 2)) }));
}

TEST_F(AnswersTest, AStoreThatFailsOrNoLongerFindsItsPageKeepsTheStoredRows)
{
    ASSERT_EQ(store(2, ticked({ true, true, false, false })), StoreResult::Stored);
    const QStringList before = rowsAt(2, true);
    c.execute(QStringLiteral("CREATE TRIGGER full BEFORE INSERT ON Respondent_Responses "
                             "WHEN NEW.ResponseID = ? BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                  .replace(QLatin1Char('?'), QString::number(responseId(c, 2, 4))));
    EXPECT_THROW(store(2, ticked({ true, false, false, true })), db::Error);
    EXPECT_EQ(rowsAt(2, true), before);
    EXPECT_FALSE(c.inTransaction());
    c.execute(QStringLiteral("DROP TRIGGER full"));

    // A page stores only into what it showed: its question at its position, and its respondent.
    // Changed pages and pages left as shown alike.
    struct Case {
        const char* what;
        QString change;
        QString undo;
        StoreResult result;
    };
    const QString swap
        = QStringLiteral("UPDATE question SET pos = CASE pos WHEN 2 THEN 4 ELSE 2 END WHERE pos IN (2, 4)");
    const QList<Case> cases = {
        { "its question moved, none at its position",
            QStringLiteral("UPDATE question SET pos = 90 + pos WHERE pos = 2"),
            QStringLiteral("UPDATE question SET pos = pos - 90 WHERE pos > 90"), StoreResult::QuestionChanged },
        { "another question at its position", swap, swap, StoreResult::QuestionChanged },
        { "its respondent deleted", QStringLiteral("DELETE FROM respondent WHERE id = %1").arg(respondent), QString(),
            StoreResult::RespondentGone },
    };
    const auto answerRows
        = [this] { return rows(c, QStringLiteral("SELECT * FROM Respondent_Responses ORDER BY id")); };
    const QStringList all = answerRows();
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const Page shown = page(2);
        c.execute(each.change);
        EXPECT_EQ(storePage(c, respondent, shown, ticked({ false, true, false, true })), each.result);
        EXPECT_EQ(storePage(c, respondent, shown, shown.stored), each.result) << "left as shown";
        EXPECT_EQ(answerRows(), all);
        if (!each.undo.isEmpty())
            c.execute(each.undo);
    }
}

TEST_F(AnswersTest, TheChosenRadioOptionLeadsToItsJump)
{
    const Page radio = page(3);
    EXPECT_EQ(jumpOf(radio, ticked({ false, true, false })), questionId(c, 5));
    EXPECT_EQ(jumpOf(radio, ticked({ true, false, false })), -1);
    EXPECT_EQ(jumpOf(radio, {}), -1);
    // Only a radio answer jumps.
    EXPECT_EQ(jumpOf(page(2), ticked({ true, true, true, true })), -1);
    EXPECT_EQ(positionOf(c, questionId(c, 5)), std::optional<int>(5));
    EXPECT_EQ(positionOf(c, 9999), std::nullopt);
}

TEST_F(AnswersTest, RespondentsAreAddedAndDeletedWholeOrNotAtAll)
{
    EXPECT_EQ(
        rows(c, QStringLiteral("SELECT source, submitteddate <> '' FROM respondent WHERE id = ?"), { respondent }),
        QStringList { "Manual Entry|1" });
    const qint32 other = addRespondent(c);
    EXPECT_GT(other, respondent);
    store(1, typed(QStringLiteral("mine")));
    store(2, ticked({ true, false, false, false }));
    storePage(c, other, *readPage(c, other, 1), typed(QStringLiteral("other's")));

    // A delete that fails keeps the answers as well as the respondent.
    c.execute(
        QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON respondent BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    EXPECT_THROW(deleteRespondent(c, respondent), db::Error);
    EXPECT_EQ(answers(c, respondent).size(), 2);
    c.execute(QStringLiteral("DROP TRIGGER keep"));

    deleteRespondent(c, respondent);
    EXPECT_TRUE(answers(c, respondent).isEmpty());
    EXPECT_EQ(number(c, QStringLiteral("SELECT COUNT(*) FROM respondent WHERE id = ?"), { respondent }), 0);
    EXPECT_EQ(answers(c, other), QStringList { "1|1|other's|NULL" });

    // A respondent whose id would not fit is not added.
    c.execute(QStringLiteral("INSERT INTO respondent (id, source) VALUES (2147483647, 'Web')"));
    EXPECT_THROW(addRespondent(c), db::Error);
    EXPECT_EQ(number(c, QStringLiteral("SELECT COUNT(*) FROM respondent")), 2);
}

TEST_F(AnswersTest, TheListIsNewestFirstWithTheFirstAnswerOfEachRow)
{
    deleteRespondent(c, respondent);
    // More respondents than one read of example answers takes, added in no order of their dates,
    // ten in each minute. Of every five: no answer, an empty one, a Null one, two with text.
    struct Expected {
        qint32 id;
        QString submitted;
        QString source;
        QString answer;
    };
    std::vector<Expected> expected;
    const int open = questionId(c, 4);
    {
        db::Transaction adding(c);
        for (int i = 0; i < 600; ++i) {
            const QString submitted = QStringLiteral("2024-01-01 10:%1:00").arg(i * 7 % 60, 2, 10, QLatin1Char('0'));
            const QVariant source = i % 7 == 0 ? QVariant() : QVariant(QStringLiteral("Web"));
            c.execute(
                QStringLiteral("INSERT INTO respondent (submitteddate, source) VALUES (?, ?)"), { submitted, source });
            const qint32 id = qint32(c.lastInsertId());
            const QList<QVariant> stored = { QString(), QVariant(), QStringLiteral("answer %1").arg(i) };
            const QVariant text = i % 5 == 0 ? QStringLiteral("none") : stored.value(i % 5 - 1, stored.last());
            if (i % 5 != 0) {
                // A second row for the question, and an answer to another question, do not count.
                c.execute(QStringLiteral("INSERT INTO Respondent_Responses (QuestionID, RespondentID, ResponseID, "
                                         "SimpleResponse) VALUES (?, ?, 1, ?), (?, ?, 1, 'later'), (?, ?, 1, 'other')"),
                    { open, id, text, open, id, questionId(c, 1), id });
            }
            expected.push_back({ id, submitted, source.toString(), i % 5 == 0 ? QString() : text.toString() });
        }
        adding.commit();
    }
    std::stable_sort(expected.begin(), expected.end(), [](const Expected& a, const Expected& b) {
        return a.submitted != b.submitted ? a.submitted > b.submitted : a.id > b.id;
    });

    List list;
    list.read(c);
    list.setExampleQuestion(open);
    ASSERT_EQ(list.size(), int(expected.size()));
    std::vector<qint32> ids;
    QStringList answers;
    for (int i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list.id(i), expected[size_t(i)].id);
        EXPECT_EQ(list.submitted(i), expected[size_t(i)].submitted);
        EXPECT_EQ(list.source(i), expected[size_t(i)].source);
        EXPECT_EQ(list.exampleAnswer(c, i), expected[size_t(i)].answer);
        ids.push_back(list.id(i));
        answers << expected[size_t(i)].answer;
    }
    EXPECT_EQ(readExampleAnswers(c, open, ids), answers);

    // Those of some rows, in the order asked, a respondent twice and one that is not there.
    const std::vector<qint32> some = { ids[310], ids[2], 999999, ids[310], ids[3] };
    EXPECT_EQ(readExampleAnswers(c, open, some),
        (QStringList { answers[310], answers[2], QString(), answers[310], answers[3] }));
    EXPECT_TRUE(readExampleAnswers(c, open, {}).isEmpty());

    const QList<ExampleQuestion> questions = readExampleQuestions(c);
    ASSERT_EQ(questions.size(), 2);
    EXPECT_EQ(questions.at(1).id, open);
    EXPECT_EQ(questions.at(1).number, QStringLiteral("4"));
    EXPECT_EQ(rtf::toPlainText(questions.at(1).question), QStringLiteral("Why?"));
}

} // namespace

namespace {

class RespondentListTest : public AnswersTest {
protected:
    qint32 addWith(const QVariant& submitted, const QVariant& source, const QVariant& answer = {})
    {
        c.execute(
            QStringLiteral("INSERT INTO respondent (submitteddate, source) VALUES (?, ?)"), { submitted, source });
        const auto id = qint32(c.lastInsertId());
        if (answer.isValid())
            setAnswer(id, answer);
        return id;
    }

    void setAnswer(qint32 id, const QVariant& answer)
    {
        c.execute(QStringLiteral("DELETE FROM Respondent_Responses WHERE RespondentID = ? AND QuestionID = ?"),
            { id, questionId(c, 1) });
        c.execute(QStringLiteral("INSERT INTO Respondent_Responses (QuestionID, RespondentID, ResponseID, "
                                 "SimpleResponse) VALUES (?, ?, 1, ?)"),
            { questionId(c, 1), id, answer });
    }

    // The list as "id|submitted|source" lines, and the file's rows in SQL's order for it.
    QStringList listed() const
    {
        QStringList lines;
        for (int row = 0; row < list.size(); ++row)
            lines << QStringLiteral("%1|%2|%3").arg(list.id(row)).arg(list.submitted(row), list.source(row));
        return lines;
    }
    QStringList inSqlOrder()
    {
        return rows(c,
            QStringLiteral("SELECT id, COALESCE(submitteddate, ''), COALESCE(source, '') FROM respondent "
                           "ORDER BY submitteddate DESC, id DESC"));
    }

    List list;
};

} // namespace

// The rows are put in order in memory: the order is SQL's for dates of every shape, Null last.
TEST_F(RespondentListTest, RowsComeInTheOrderOfTheStoredDatesWhateverTheirShape)
{
    const QList<QVariant> dates = { QStringLiteral("2024-01-05 10:00:00"), QVariant(), QString(),
        QStringLiteral("2024-01-05T10:00:00"), QStringLiteral("2024-1-5"), QStringLiteral("zzz"),
        QStringLiteral("2024-01-05 10:00:00.500"), QStringLiteral("2024-01-05"), QStringLiteral(" 2024-01-05 10:00:00"),
        QStringLiteral("9999-99-99 99:99:99"), QStringLiteral("0000-00-00 00:00:00"),
        QStringLiteral("2024-01-05 10:00:00"), QStringLiteral("2024-01-05 1O:00:00"), QStringLiteral("caf\u00e9"),
        QStringLiteral("\U0001F600"), QStringLiteral("\uFFFD"), QStringLiteral("2023-12-31 23:59:59"), QVariant(),
        QStringLiteral("zzz") };
    const QList<QVariant> sources
        = { QStringLiteral("Manual Entry"), QStringLiteral("Web"), QVariant(), QString(), QStringLiteral("Imported") };
    for (qsizetype i = 0; i < dates.size(); ++i)
        addWith(dates.at(i), sources.at(i % sources.size()));
    list.read(c);
    EXPECT_EQ(listed(), inSqlOrder());
    EXPECT_TRUE(list.isCurrent(c));

    // Respondents added in the order of their dates, as the program adds them, come the same.
    c.execute(QStringLiteral("DELETE FROM respondent"));
    for (int i = 0; i < 50; ++i)
        addWith(QStringLiteral("2024-02-01 10:%1:00").arg(i / 2, 2, 10, QLatin1Char('0')), sources.at(i % 3));
    list.read(c);
    EXPECT_EQ(listed(), inSqlOrder());
}

// Back from answer entry or a delete, one respondent is read again; the others stay as read, and a
// respondent added otherwise (an import) makes the list no longer the file's.
TEST_F(RespondentListTest, OneRespondentIsReadAgainInItsPlace)
{
    deleteRespondent(c, respondent);
    const qint32 old = addWith(QStringLiteral("2020-01-01 00:00:00"), QStringLiteral("Web"), QStringLiteral("was"));
    addWith(QStringLiteral("2999-01-01 00:00:00"), QStringLiteral("Web"));
    const qint32 middle = addWith(QStringLiteral("2022-01-01 00:00:00"), QVariant());
    list.setExampleQuestion(questionId(c, 1));
    list.read(c);
    ASSERT_EQ(list.exampleAnswer(c, 2), QStringLiteral("was"));

    qint32 added = 0;
    struct Step {
        const char* what;
        std::function<qint32()> change;
        int from;
        int to;
    };
    const std::vector<Step> steps = {
        { "added now: after the future one", [&] { return added = addRespondent(c); }, -1, 1 },
        { "answer changed, row kept",
            [&] {
                setAnswer(old, QStringLiteral("is"));
                return old;
            },
            3, 3 },
        { "deleted",
            [&] {
                deleteRespondent(c, middle);
                return middle;
            },
            2, -1 },
        { "the newest id deleted",
            [&] {
                deleteRespondent(c, added);
                return added;
            },
            1, -1 },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const qint32 id = step.change();
        const List::Moved moved = list.update(c, id);
        EXPECT_EQ(moved.from, step.from);
        EXPECT_EQ(moved.to, step.to);
        EXPECT_EQ(listed(), inSqlOrder());
        EXPECT_TRUE(list.isCurrent(c));
    }
    EXPECT_EQ(list.exampleAnswer(c, list.rowOf(old)), QStringLiteral("is"));

    // A respondent added by an import, or deleted, behind the list's back.
    addWith(QStringLiteral("2021-01-01 00:00:00"), QStringLiteral("Web"));
    EXPECT_FALSE(list.isCurrent(c));
    list.read(c);
    EXPECT_TRUE(list.isCurrent(c));
    c.execute(QStringLiteral("DELETE FROM respondent WHERE id = ?"), { old });
    EXPECT_FALSE(list.isCurrent(c));
}

// Example answers are read when asked for, for the rows asked and a few around them, and kept for
// a bounded number of respondents; another question, or reading the list again, forgets them.
TEST_F(RespondentListTest, ExampleAnswersAreReadForTheRowsAskedForAndKeptBounded)
{
    deleteRespondent(c, respondent);
    constexpr int kRows = 6000;
    {
        db::Transaction adding(c);
        for (int i = 0; i < kRows; ++i)
            addWith(QStringLiteral("2024-01-01 00:00:00"), QStringLiteral("Web"), QStringLiteral("first %1").arg(i));
        adding.commit();
    }
    const auto changeAll = [this](const QString& text) {
        c.execute(QStringLiteral("UPDATE Respondent_Responses SET SimpleResponse = ? || RespondentID"), { text });
    };
    const auto answerAt = [this](int row) { return list.exampleAnswer(c, row).value_or(QStringLiteral("unknown")); };
    const auto was = [this](int row) { return QStringLiteral("first %1").arg(list.id(row) - respondent - 1); };

    list.read(c);
    EXPECT_EQ(list.exampleAnswer(c, 0), QString()) << "no example question";
    list.setExampleQuestion(questionId(c, 1));
    // The rows coming into view are read as they are drawn, and what was read stays.
    list.readExampleAnswers(c, 100, 130);
    changeAll(QStringLiteral("second "));
    for (const int row : { 92, 100, 130, 138 })
        EXPECT_EQ(answerAt(row), was(row)) << row;
    for (const int row : { 91, 139, 3000 })
        EXPECT_EQ(answerAt(row), QStringLiteral("second %1").arg(list.id(row))) << row;

    // Read on down the list, only so many are kept.
    for (int row = 0; row < kRows; ++row)
        answerAt(row);
    changeAll(QStringLiteral("third "));
    EXPECT_EQ(answerAt(kRows - 1), QStringLiteral("second %1").arg(list.id(kRows - 1)));
    EXPECT_EQ(answerAt(0), QStringLiteral("third %1").arg(list.id(0)));

    // Once the file is closed, what was read is still shown; nothing else is.
    c.close();
    EXPECT_EQ(answerAt(0), QStringLiteral("third %1").arg(list.id(0)));
    EXPECT_EQ(answerAt(3000), QStringLiteral("unknown"));
    list.readExampleAnswers(c, 2000, 2010);
}

namespace {

// A survey file changed by another program while the list is kept: the program's connection and a
// second one on the same file, four respondents with answers to the example question, the list
// read with every example answer known, and answer entry showing the first page of the target
// respondent.
struct Changed {
    explicit Changed(const QString& path)
    {
        SurveyFile::openConnection(c, path);
        other.open(path);
        example = questionId(c, 1);
        const QList<std::pair<QString, QString>> respondents
            = { { "2024-01-01 10:00:00", "Web" }, { "2024-02-01 10:00:00", "Manual Entry" },
                  { "2024-03-01 10:00:00", "Imported" }, { "2024-04-01 10:00:00", "Web" } };
        for (const auto& [date, source] : respondents) {
            c.execute(QStringLiteral("INSERT INTO respondent (submitteddate, source) VALUES (?, ?)"), { date, source });
            ids << qint32(c.lastInsertId());
            answer(c, ids.last(), QStringLiteral("answer %1").arg(ids.last()));
        }
        list.setExampleQuestion(example);
        list.read(c);
        list.readExampleAnswers(c, 0, list.size() - 1);
        entryPage = readPage(c, target(), 1).value();
    }

    // The respondent the change is about, and another one.
    qint32 target() const { return ids.at(1); }
    qint32 another() const { return ids.at(3); }

    void answer(db::Connection& connection, qint32 id, const QString& text)
    {
        connection.execute(QStringLiteral("INSERT INTO Respondent_Responses (QuestionID, RespondentID, ResponseID, "
                                          "SimpleResponse) VALUES (?, ?, 1, ?)"),
            { example, id, text });
    }

    // What the list shows, every row with its example answer.
    QStringList shown(List& of)
    {
        QStringList lines;
        for (int row = 0; row < of.size(); ++row)
            lines << QStringLiteral("%1|%2|%3|%4")
                         .arg(of.id(row))
                         .arg(of.submitted(row), of.source(row), of.exampleAnswer(c, row).value_or("?"));
        return lines;
    }
    QStringList fresh()
    {
        List read;
        read.setExampleQuestion(example);
        read.read(c);
        return shown(read);
    }

    ShownRespondent shownAt(qint32 id) const
    {
        const int row = list.rowOf(id);
        return { id, list.submitted(row), list.source(row) };
    }

    // Back from a command that changed one respondent, as the screen does it: that row read again,
    // the whole list when it is not the file's.
    void afterCommand(qint32 id)
    {
        list.update(c, id);
        if (!list.isCurrent(c))
            list.read(c);
    }

    db::Connection c;
    db::Connection other;
    int example = 0;
    QList<qint32> ids;
    List list;
    Page entryPage;
};

} // namespace

// Another program changes the file while the list is kept; then the user acts on the list. The
// list is read again once, before the command acts on it or when it comes back, and afterwards
// equals a fresh read; no command acts on a respondent other than shown, and no answer row is left
// without its respondent.
TEST(ListChangedElsewhere, EveryCommandMeetsTheFileAsItIsNow)
{
    ProgramFolder folder;
    struct Change {
        const char* what;
        // Statements of the other connection; %1 is the target respondent.
        QStringList statements;
        // What a delete of the target's row as the list showed it finds.
        DeleteResult deleteOfItsRow;
    };
    const QString deleteTarget = QStringLiteral("DELETE FROM respondent WHERE id = %1");
    const QString deleteAnswers = QStringLiteral("DELETE FROM Respondent_Responses WHERE RespondentID = %1");
    const QString insert = QStringLiteral("INSERT INTO respondent (submitteddate, source) "
                                          "SELECT submitteddate, source FROM respondent WHERE id = %1");
    const QList<Change> changes = {
        { "insert",
            { QStringLiteral("INSERT INTO respondent (submitteddate, source) VALUES ('2024-02-15 00:00:00', 'Web')") },
            DeleteResult::Deleted },
        { "delete", { deleteAnswers, deleteTarget }, DeleteResult::Gone },
        // The same date and source under a new id: the row's id is gone.
        { "delete then insert", { insert, deleteAnswers, deleteTarget }, DeleteResult::Gone },
        { "update the source", { QStringLiteral("UPDATE respondent SET source = 'Web' WHERE id = %1") },
            DeleteResult::Changed },
        { "update the date",
            { QStringLiteral("UPDATE respondent SET submitteddate = '2030-01-01 00:00:00' WHERE id = %1") },
            DeleteResult::Changed },
        { "update the example answer",
            { QStringLiteral("UPDATE Respondent_Responses SET SimpleResponse = 'new' WHERE RespondentID = %1") },
            DeleteResult::Deleted },
    };

    struct Action {
        const char* what;
        std::function<void(Changed&, const Change&)> run;
    };
    const QList<Action> actions = {
        { "View/Edit of its row",
            [](Changed& s, const Change&) {
                s.list.refresh(s.c);
                if (s.list.rowOf(s.target()) < 0)
                    return;
                // Answer entry shows what the file holds; Cancel.
                const Page page = readPage(s.c, s.target(), 1).value();
                EXPECT_EQ(page.stored.text, s.list.exampleAnswer(s.c, s.list.rowOf(s.target())).value_or("?"));
                s.afterCommand(s.target());
            } },
        { "Delete of its row",
            [](Changed& s, const Change& change) {
                const ShownRespondent shown = s.shownAt(s.target());
                EXPECT_EQ(deleteRespondent(s.c, shown), change.deleteOfItsRow);
                EXPECT_EQ(number(s.c, QStringLiteral("SELECT COUNT(*) FROM respondent WHERE id = ?"), { shown.id }),
                    change.deleteOfItsRow == DeleteResult::Changed ? 1 : 0);
                s.afterCommand(shown.id);
            } },
        { "Delete of another row",
            [](Changed& s, const Change&) {
                const ShownRespondent shown = s.shownAt(s.another());
                s.list.refresh(s.c);
                EXPECT_EQ(deleteRespondent(s.c, shown), DeleteResult::Deleted);
                s.afterCommand(shown.id);
            } },
        { "Add Respondent",
            [](Changed& s, const Change&) {
                s.list.refresh(s.c);
                s.afterCommand(addRespondent(s.c));
            } },
        { "answer entry's Next",
            [](Changed& s, const Change& change) {
                const bool gone = change.deleteOfItsRow == DeleteResult::Gone;
                EXPECT_EQ(storePage(s.c, s.target(), s.entryPage, typed(QStringLiteral("typed"))),
                    gone ? StoreResult::RespondentGone : StoreResult::Stored);
                s.afterCommand(s.target());
            } },
        { "a scroll",
            [](Changed& s, const Change&) {
                if (!s.list.readExampleAnswers(s.c, 0, s.list.size() - 1))
                    s.list.refresh(s.c);
            } },
    };

    int n = 0;
    for (const Change& change : changes) {
        for (const Action& action : actions) {
            SCOPED_TRACE(std::string(change.what) + ", then " + action.what);
            Changed s(makeSurvey(folder, QStringLiteral("s%1.tvq").arg(++n), kSurvey));
            const int reads = s.list.reads();
            for (const QString& statement : change.statements)
                s.other.execute(statement.arg(s.target()));
            action.run(s, change);
            EXPECT_EQ(s.shown(s.list), s.fresh());
            EXPECT_EQ(s.list.reads(), reads + 1);
            EXPECT_TRUE(s.list.isCurrent(s.c));
            EXPECT_EQ(number(s.c,
                          QStringLiteral("SELECT COUNT(*) FROM Respondent_Responses WHERE RespondentID NOT IN "
                                         "(SELECT id FROM respondent)")),
                0);
        }
    }
}

// The list is read again only when the file changed since it was read: by another connection, or
// by the list's own connection in rows it was not told of (a results import); changing the example
// question reads no row again, and a file opened anew on the same connection is never taken for
// the one read.
TEST_F(RespondentListTest, TheListIsReadAgainOnlyWhenTheFileChanged)
{
    db::Connection other;
    other.open(c.path());
    list.read(c);
    ASSERT_EQ(list.reads(), 1);

    struct Step {
        const char* what;
        std::function<void()> change;
        bool readAgain;
    };
    const std::vector<Step> steps = {
        { "nothing", [] {}, false },
        { "another example question", [&] { list.setExampleQuestion(questionId(c, 4)); }, false },
        { "the design saved, its questions rewritten by another program",
            [&] { other.execute(QStringLiteral("UPDATE response SET name = name || '!'")); }, true },
        { "a respondent imported through the list's connection",
            [&] { addWith(QStringLiteral("2024-01-01 00:00:00"), QStringLiteral("Web")); }, true },
        { "a respondent added and told to the list",
            [&] { list.update(c, addWith(QStringLiteral("2024-01-02 00:00:00"), QStringLiteral("Web"))); }, false },
        { "a transaction of the list's connection rolled back",
            [&] {
                db::Transaction rolledBack(c);
                addWith(QStringLiteral("2024-01-03 00:00:00"), QStringLiteral("Web"));
            },
            true },
        { "the file closed and opened again",
            [&] {
                c.close();
                SurveyFile::openConnection(c, other.path());
            },
            true },
        { "a respondent read within a transaction of the list's connection",
            [&] {
                db::Transaction open(c);
                list.read(c);
                addWith(QStringLiteral("2024-01-04 00:00:00"), QStringLiteral("Web"));
            },
            true },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        const int reads = list.reads();
        EXPECT_EQ(list.refresh(c), step.readAgain);
        EXPECT_EQ(list.reads(), reads + (step.readAgain ? 1 : 0));
        EXPECT_EQ(listed(), inSqlOrder());
        EXPECT_FALSE(list.refresh(c)) << "read again twice";
    }
}
