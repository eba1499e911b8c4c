// Results logs made by the real program: belemchek-sim runs whole tests on a bank whose right answer
// is always the first, and the pupil answers each question right (Enter) or wrong (Down, Enter), so
// the log holds exactly the bytes grading writes, with marks known beforehand.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "teacher/records.h"
#include "teacher/summary.h"

namespace teacher::testing {

struct SimPupil {
    std::string name;  // as typed; the program keeps it as the code page has it
    int classNumber = 0;
    int wrong = 0;     // how many of the questions asked are answered wrong
};

// One program run: a bank, and the pupils who take its test one after another.
struct SimSession {
    std::string title;
    int questions = 0;
    int toAsk = 0;
    std::vector<SimPupil> pupils;
};

// Runs each session with belemchek-sim in folder, where the log rezf.txt grows; throws when a run
// does not end as the program ends.
void runSessions(const std::filesystem::path& folder, const std::vector<SimSession>& sessions);

// The records those sessions leave, in order, with their line numbers.
std::vector<Record> expectedRecords(const std::vector<SimSession>& sessions);

// Three tests, five classes, twelve records; the first title holds a comma and double quotes.
const std::vector<SimSession>& standardSessions();

// The summary of standardSessions, counted by hand.
const std::vector<ClassSummary>& standardSummary();

// The log of standardSessions, made once per test program.
const std::string& standardLog();

// A school's term: four tests, fifteen classes, 164 records; titles near the program's longest of 50
// characters, one holding a comma and double quotes.
const std::vector<SimSession>& termSessions();

}  // namespace teacher::testing
