// The columns of the two tables a results command writes, headed in the tool's language.
#pragma once

#include <array>

#include "teacher/messages.h"

namespace teacher {

// One row per record, in the order of the log.
inline constexpr std::array kRecordColumns = {
    MessageId::ColumnTest,   MessageId::ColumnPupil, MessageId::ColumnClass, MessageId::ColumnMark,
    MessageId::ColumnErrors, MessageId::ColumnRight, MessageId::ColumnLine,
};

// One row per test and class: the test, the class, how many times it was taken, then the marks 5, 4, 3, 2 (headed by
// the marks themselves), then the mean mark.
inline constexpr std::size_t kSummaryMarkColumn = 3;
inline constexpr std::size_t kSummaryColumnCount = 8;

}  // namespace teacher
