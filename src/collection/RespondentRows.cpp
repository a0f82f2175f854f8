#include "collection/RespondentRows.h"

#include "platform/Database.h"
#include "platform/DateText.h"

#include <QDateTime>
#include <QFontMetrics>

namespace {
const QString kNoAnswer = QStringLiteral("No Answer");
} // namespace

RespondentRows::RespondentRows(db::Connection& connection)
    : connection_(connection)
    , timeFormat_(timeFormatWithoutZone(locale_))
{ }

bool RespondentRows::isCurrent()
{
    return connection_.isOpen() && list_.isCurrent(connection_);
}

void RespondentRows::read(int exampleQuestion)
{
    if (connection_.isOpen())
        list_.read(connection_);
    else
        list_.clear();
    list_.setExampleQuestion(exampleQuestion);
    failed_ = false;
}

bool RespondentRows::setExampleQuestion(int exampleQuestion)
{
    if (exampleQuestion == list_.exampleQuestion())
        return false;
    list_.setExampleQuestion(exampleQuestion);
    failed_ = false;
    return true;
}

void RespondentRows::clear()
{
    list_.clear();
}

bool RespondentRows::update(FlexGrid* grid, qint32 id)
{
    if (grid->source() != this)
        return false;
    const RespondentAnswers::List::Moved moved = list_.update(connection_, id);
    FlexGridModel* model = grid->gridModel();
    if (moved.from >= 0 && moved.from == moved.to) {
        model->sourceRowChanged(moved.to);
    } else {
        if (moved.from >= 0)
            model->sourceRowsRemoved(moved.from, 1);
        if (moved.to >= 0)
            model->sourceRowsInserted(moved.to, 1);
    }
    return isCurrent();
}

RespondentAnswers::ShownRespondent RespondentRows::shown(int row) const
{
    if (row < 0 || row >= list_.size())
        return {};
    return { list_.id(row), list_.submitted(row), list_.source(row) };
}

QString RespondentRows::text(int row, int col)
{
    if (row < 0 || row >= list_.size())
        return QString();
    switch (col) {
    case 0:
        return dateTime(row);
    case 1:
        return exampleAnswer(row);
    case 2:
        return list_.source(row);
    default:
        return QString();
    }
}

void RespondentRows::prefetch(int first, int last)
{
    if (failed_)
        return;
    try {
        // While a transaction of the program's own runs (a long import yielding to the window),
        // its rows are not the file's yet: the list is checked once it ends.
        if (!list_.readExampleAnswers(connection_, first, last) && connection_.isOpen() && !connection_.inTransaction()
            && onStale)
            onStale();
    } catch (const db::Error& e) {
        failed(e);
    }
}

QString RespondentRows::dateTimeText(const QLocale& locale, const QString& timeFormat, QDate date, QTime time)
{
    return locale.toString(date, QLocale::LongFormat) + QStringLiteral(" - ") + locale.toString(time, timeFormat);
}

int RespondentRows::widestDateTimeWidth(const QLocale& locale, const QFontMetrics& metrics)
{
    // Every month with every weekday (seven days in a row of each), on days of two digits.
    QString widestDate;
    int dateWidth = -1;
    for (int month = 1; month <= 12; ++month) {
        for (int day = 22; day <= 28; ++day) {
            const QString text = locale.toString(QDate(2028, month, day), QLocale::LongFormat);
            if (const int width = metrics.horizontalAdvance(text); width > dateWidth) {
                dateWidth = width;
                widestDate = text;
            }
        }
    }
    // Every hour (of the morning and the afternoon where the clock has twelve).
    const QString timeFormat = timeFormatWithoutZone(locale);
    QString widestTime;
    int timeWidth = -1;
    for (int hour = 0; hour < 24; ++hour) {
        const QString text = locale.toString(QTime(hour, 58, 58), timeFormat);
        if (const int width = metrics.horizontalAdvance(text); width > timeWidth) {
            timeWidth = width;
            widestTime = text;
        }
    }
    return metrics.horizontalAdvance(widestDate + QStringLiteral(" - ") + widestTime);
}

QString RespondentRows::dateTime(int row)
{
    const QString stored = list_.submitted(row);
    QDate date;
    QTime time;
    if (!parseStoredDate(stored, date, time)) {
        const QDateTime when = QDateTime::fromString(stored, Qt::ISODate);
        if (!when.isValid())
            return stored;
        date = when.date();
        time = when.time();
    }
    // As dateTimeText makes it, with the day's text made once for the rows that share it.
    if (date != lastDay_) {
        lastDay_ = date;
        lastDayText_ = locale_.toString(date, QLocale::LongFormat);
    }
    return lastDayText_ + QStringLiteral(" - ") + locale_.toString(time, timeFormat_);
}

QString RespondentRows::exampleAnswer(int row)
{
    std::optional<QString> answer;
    if (!failed_) {
        try {
            answer = list_.exampleAnswer(connection_, row);
        } catch (const db::Error& e) {
            failed(e);
        }
    }
    // An answer that could not be read shows nothing, rather than an answer the respondent did
    // not give.
    if (!answer)
        return QString();
    return answer->isEmpty() ? kNoAnswer : *answer;
}

void RespondentRows::failed(const db::Error& error)
{
    failed_ = true;
    if (onReadFailure)
        onReadFailure(error);
}
