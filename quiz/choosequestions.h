// The draw of one test's questions: which records of the bank it asks, and in which order.
#pragma once

namespace quiz {

// Fills positions 1 to the number to ask of the chosen-question list with record numbers from 1 to
// the question total, all different, from the random numbers as they stand (the question run seeds
// them from the clock first). Each position takes a record drawn uniformly from the whole bank and
// draws again while that record is already taken, so every record is equally likely at every
// position and no record is asked twice.
void chooseQuestions();

}  // namespace quiz
