// What the check command prints: how the bank was saved, every finding with its place, and what the
// program does with the bank, in the teacher's language.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "platform/text/utf8tocodepage.h"
#include "teacher/bank_check.h"
#include "teacher/messages.h"

namespace teacher {

void printBankCheck(std::ostream& out, const BankCheck& check, std::string_view bankName, const Messages& messages);

// The message about one finding; bankName is the bank as the teacher named it.
std::string findingText(const BankFinding& finding, const BankCheck& check, std::string_view bankName,
                        const Messages& messages);

// The message about one character that did not keep its own code (also used when converting).
std::string replacementText(const platform::codepage::Replacement& replaced, std::string_view fileName,
                            const Messages& messages);

// Code-page text as UTF-8 to quote in a message: control codes as the symbols the screen shows, and
// only the start of a long text.
std::string quotedText(std::string_view codepageText);

}  // namespace teacher
