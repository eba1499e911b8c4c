// Filling in the catalogue's texts: arguments and the word forms that numbers take.
#include "teacher/messages.h"

#include <charconv>
#include <vector>

namespace teacher {

namespace {

// The ordinal ending of a Tatar number follows the vowels of its last spoken word: беренче (1),
// алтынчы (6), унынчы (10), кырыгынчы (40), йөзенче (100), меңенче (1000), миллионынчы (10^6).
std::size_t tatarOrdinalForm(unsigned long long n) {
    constexpr std::size_t kFront = 0;  // нче
    constexpr std::size_t kBack = 1;   // нчы
    if (n % 10 != 0) {
        const auto units = n % 10;  // бер ике өч дүрт биш алты җиде сигез тугыз
        return units == 6 || units == 9 ? kBack : kFront;
    }
    if (n / 10 % 10 != 0) {
        const auto tens = n / 10 % 10;  // ун егерме утыз кырык илле алтмыш җитмеш сиксән туксан
        return tens == 1 || tens == 3 || tens == 4 || tens == 6 || tens == 9 ? kBack : kFront;
    }
    if (n == 0 || n / 100 % 10 != 0 || n / 1000 % 1000 != 0) return kFront;  // нуль, йөз, мең
    return kBack;                                                              // миллион, миллиард
}

// The possessive ending of a Tatar number ("7 юлыннан 2се", "3е", "6сы") follows its last spoken word
// twice: its vowels (front е, back ы) and its last sound (с after a vowel). Forms: е|ы|се|сы.
std::size_t tatarPossessiveForm(unsigned long long n) {
    constexpr std::size_t kFrontVowelEnd = 2;
    constexpr std::size_t kBackVowelEnd = 3;
    const bool back = tatarOrdinalForm(n) == 1;
    bool vowelEnd = false;
    if (n % 10 != 0) {
        const auto units = n % 10;  // ике, алты, җиде end in a vowel
        vowelEnd = units == 2 || units == 6 || units == 7;
    } else if (n / 10 % 10 != 0) {
        const auto tens = n / 10 % 10;  // егерме, илле
        vowelEnd = tens == 2 || tens == 5;
    }
    if (!vowelEnd) return back ? 1 : 0;
    return back ? kBackVowelEnd : kFrontVowelEnd;
}

std::size_t russianForm(unsigned long long n) {
    const auto lastTwo = n % 100;
    const auto last = n % 10;
    if (last == 1 && lastTwo != 11) return 0;
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return 1;
    return 2;
}

// The number an argument holds (its digits, so "12 345" is 12345); -1 when it holds none.
long long argumentNumber(std::string_view arg) {
    std::string digits;
    for (const char c : arg) {
        if (c >= '0' && c <= '9') digits += c;
    }
    long long value = -1;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

std::vector<std::string_view> splitForms(std::string_view forms) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const auto bar = forms.find('|', start);
        parts.push_back(forms.substr(start, bar == std::string_view::npos ? bar : bar - start));
        if (bar == std::string_view::npos) return parts;
        start = bar + 1;
    }
}

}  // namespace

std::size_t numberForm(Language language, long long number) {
    const auto n = static_cast<unsigned long long>(number < 0 ? -number : number);
    switch (language) {
        case Language::Tatar: return tatarOrdinalForm(n);
        case Language::Russian: return russianForm(n);
        case Language::English: return n == 1 ? 0 : 1;
    }
    return 0;
}

std::string formatMessage(std::string_view text, Language language, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(text.size() + 32);
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t close = text[i] == '{' ? text.find('}', i) : std::string_view::npos;
        const bool placeholder = close != std::string_view::npos && close > i + 1 && text[i + 1] >= '1' &&
                                 text[i + 1] <= '9' && (close == i + 2 || text[i + 2] == '|');
        if (!placeholder) {
            out += text[i++];
            continue;
        }
        const auto index = static_cast<std::size_t>(text[i + 1] - '1');
        const std::string_view arg = index < args.size() ? *(args.begin() + index) : std::string_view{};
        if (close == i + 2) {
            out += arg;
        } else {
            const auto forms = splitForms(text.substr(i + 3, close - i - 3));
            const long long number = argumentNumber(arg);
            // Tatar offers two forms for an ordinal ending and four for a possessive one.
            const bool possessive = language == Language::Tatar && forms.size() == 4;
            const std::size_t form = number < 0   ? forms.size() - 1
                                     : possessive ? tatarPossessiveForm(static_cast<unsigned long long>(number))
                                                  : numberForm(language, number);
            out += forms[form < forms.size() ? form : forms.size() - 1];
        }
        i = close + 1;
    }
    return out;
}

std::string Messages::operator()(MessageId id, std::initializer_list<std::string_view> args) const {
    const CatalogueEntry& entry = catalogue()[static_cast<std::size_t>(id)];
    switch (language_) {
        case Language::Tatar: return formatMessage(entry.tatar, language_, args);
        case Language::Russian: return formatMessage(entry.russian, language_, args);
        case Language::English: return formatMessage(entry.english, language_, args);
    }
    return {};
}

}  // namespace teacher
