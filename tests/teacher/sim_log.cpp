// Running belemchek-sim to make results logs.
#include "tests/teacher/sim_log.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "quiz/percentage.h"
#include "tests/support/bank_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/temp_dir.h"
#include "tests/teacher/process.h"
#include "teacher/summary.h"

namespace teacher::testing {

namespace {

namespace fs = std::filesystem;

// The session's bank: every right answer the first.
std::string bankOf(const SimSession& session) {
    testing_support::BankBuilder bank(session.title);
    bank.questions(session.questions, [](int q) {
        return testing_support::BankQuestion{"Question " + std::to_string(q), "of the test",
                                             {"right", "wrong", "wrong", "wrong"}, "1"};
    });
    return bank.toAsk(session.toAsk).bytes();
}

// Title screen, then per pupil: "Тест" (the menu's first item), name, class, answers, Space on the
// results screen; then up to "Программадан чыгу". Every key waits until the program waits for one:
// a key pressed while the previous one is echoed is dropped, as on the real machine.
std::string scriptFor(const SimSession& session) {
    std::string script = "wait\nkey Space\n";
    for (const SimPupil& pupil : session.pupils) {
        script += "wait\nkey Enter\ntype " + pupil.name + "\nwait\nkey Enter\n";
        script += "type " + std::to_string(pupil.classNumber) + "\nwait\nkey Enter\n";
        // The first pupil.wrong questions get Down and Enter, which picks the second answer, and
        // the rest get Enter alone. With 10 to ask and 3 wrong, q = 0, 1, 2 are wrong and seven
        // are right. wrong must not be above toAsk, or the log would show fewer errors than
        // expectedRecords says.
        for (int q = 0; q < session.toAsk; ++q) script += q < pupil.wrong ? "wait\nkey Down\nwait\nkey Enter\n" : "wait\nkey Enter\n";
        script += "wait\nkey Space\n";
    }
    return script + "wait\nkey Up\nwait\nkey Enter\nend\n";
}

}  // namespace

void runSessions(const fs::path& folder, const std::vector<SimSession>& sessions) {
    for (const SimSession& session : sessions) {
        testing_support::putProgramFiles(folder, bankOf(session));
        std::ofstream(folder / "run.sim", std::ios::binary | std::ios::trunc) << scriptFor(session);
        // A pupil takes about a virtual minute; the limit leaves room for a whole class and more.
        const ProcessRun run = runProcess({BELEMCHEK_SIM, "--dir", folder.string(), "--limit", "86400", (folder / "run.sim").string()});
        if (run.status != 0) throw std::runtime_error("belemchek-sim ended with " + std::to_string(run.status) + ": " + run.err);
    }
}

std::vector<Record> expectedRecords(const std::vector<SimSession>& sessions) {
    std::vector<Record> records;
    for (const SimSession& session : sessions) {
        for (const SimPupil& pupil : session.pupils) {
            Record r;
            r.title = session.title;
            r.pupil = pupil.name;
            r.classNumber = pupil.classNumber;
            r.errors = pupil.wrong;
            // Percentages are taken of the questions asked, not of those in the bank: 1 wrong in
            // the Geography test is 1 of 3, though its bank has 4. These are the program's own
            // functions, so the marks are also checked against hand-made figures elsewhere.
            r.mark = quiz::markFor(quiz::errorPercentage(pupil.wrong, session.toAsk));
            r.rightPercentage = quiz::rightPercentage(pupil.wrong, session.toAsk);
            r.line = 6 * records.size() + 1;
            records.push_back(r);
        }
    }
    return records;
}

// A pupil is name, class and wrong answers. Changing an entry means changing standardSummary and
// the line numbers, indexes and counts written out in the tests.
const std::vector<SimSession>& standardSessions() {
    static const std::vector<SimSession> sessions = {
        {"Арифметика, \"кабатлау\"", 10, 10,
         {{"Әлфия", 5, 0}, {"Марат", 5, 1}, {"Гөлнара", 5, 2}, {"Рөстәм", 7, 0}, {"Zarina", 7, 5}, {"Айгөл", 10, 3}}},
        {"Әдәбият: җырлар һәм өйрәнү", 8, 8, {{"Ләйсән", 6, 1}, {"Тимур", 6, 3}, {"Илнур", 9, 0}, {"Әлфия", 11, 8}}},
        {"География", 4, 3, {{"Марат", 5, 1}, {"Әлфия", 5, 0}}},
    };
    return sessions;
}

namespace {

// marks counts the marks 5, 4, 3 and 2 in that order, so taken is their total and markSum their
// weighted sum: {1, 1, 1, 0} is 3 taken and 5 + 4 + 3 = 12.
ClassSummary row(const char* title, int classNumber, int taken, std::array<int, 4> marks, int markSum) {
    ClassSummary s;
    s.title = title;
    s.classNumber = classNumber;
    s.taken = taken;
    s.marks = marks;
    s.markSum = markSum;
    return s;
}

}  // namespace

// Arithmetic (10 questions): class 5 had 0, 1, 2 errors (marks 5, 4, 3), class 7 had 0 and 5 (5, 2),
// class 10 had 3 (30 %: 2). Literature (8): class 6 had 1 and 3 (12.5 % gives 4, 37.5 % gives 2),
// class 9 none (5), class 11 all eight (2). Geography (3 of 4): class 5 had 1 (33 %: 2) and none (5).
const std::vector<ClassSummary>& standardSummary() {
    // Rows follow the order of the tests in the log and, within a test, rising classes, as
    // summarize must return them.
    static const std::vector<ClassSummary> rows = {
        row("Арифметика, \"кабатлау\"", 5, 3, {1, 1, 1, 0}, 12),
        row("Арифметика, \"кабатлау\"", 7, 2, {1, 0, 0, 1}, 7),
        row("Арифметика, \"кабатлау\"", 10, 1, {0, 0, 0, 1}, 2),
        row("Әдәбият: җырлар һәм өйрәнү", 6, 2, {0, 1, 0, 1}, 6),
        row("Әдәбият: җырлар һәм өйрәнү", 9, 1, {1, 0, 0, 0}, 5),
        row("Әдәбият: җырлар һәм өйрәнү", 11, 1, {0, 0, 0, 1}, 2),
        row("География", 5, 2, {1, 0, 0, 1}, 7),
    };
    return rows;
}

namespace {

// Pupil k of the term. The program takes letters only into a name (no space), so a pupil types the
// first name alone, and names come round again.
SimPupil termPupil(std::size_t k, int classNumber, int toAsk) {
    static const char* const names[] = {
        "Әлфия",  "Марат",   "Гөлнара", "Рөстәм",   "Айгөл",   "Тимур",    "Ләйсән", "Илнур",  "Зәринә",
        "Булат",  "Алсу",    "Камил",   "Диләрә",   "Рамил",   "Гүзәл",    "Айдар",  "Чулпан", "Ильяс",
        "Резеда", "Динар",   "Гөлшаһидә", "Хәбибулла", "Миләүшә", "Нурсөягән", "Фәридә", "Ринат", "Зөлфәт",
        "Эльвира", "Салават", "Рузилә",  "Ирек",     "Тәнзилә", "Айнур",    "Люция",  "Исмәгыйль", "Язилә",
        "Шамил",  "Наилә",   "Фидан",   "Сәрия",    "Галиәскәр",
    };
    // Every mark in every class: the errors go round 0 to toAsk / 2, and a few answer everything wrong.
    const int wrong = k % 11 == 10 ? toAsk : static_cast<int>((k * 7) % static_cast<std::size_t>(toAsk / 2 + 1));
    return {names[k % std::size(names)], classNumber, wrong};
}

SimSession termSession(const char* title, int questions, int toAsk, std::vector<int> classes, std::size_t pupils,
                       std::size_t& k) {
    SimSession session{title, questions, toAsk, {}};
    for (std::size_t p = 0; p < pupils; ++p, ++k) {
        session.pupils.push_back(termPupil(k, classes[p * classes.size() / pupils], toAsk));
    }
    return session;
}

}  // namespace

const std::vector<SimSession>& termSessions() {
    static const std::vector<SimSession> sessions = [] {
        std::size_t k = 0;
        std::vector<SimSession> term;
        term.push_back(termSession("Тапкырлау таблицасы һәм бүлү, 5-10 сыйныфлар", 10, 10, {5, 6, 7, 8, 9, 10}, 60, k));
        term.push_back(termSession("Әдәбият: Габдулла Тукай шигырьләре", 8, 8, {6, 7, 8, 9}, 48, k));
        term.push_back(termSession("География", 4, 3, {7, 8}, 24, k));
        term.push_back(termSession("Физика, \"хәрәкәт һәм тизлек\"", 10, 10, {9, 10, 11}, 32, k));
        return term;
    }();
    return sessions;
}

const std::string& standardLog() {
    // The simulator runs at the first call, and later calls share the string, so tests must copy
    // it before damaging it. If a run throws, the static stays unset and the next call tries
    // again.
    static const std::string log = [] {
        testing_support::TempDir folder;
        runSessions(folder.path(), standardSessions());
        return folder.read("rezf.txt");
    }();
    return log;
}

}  // namespace teacher::testing
