// The circle, activity and question-and-answer operations and their sample
// answers.
#pragma once

#include <vector>

#include "tools/fake_service/operations.h"

namespace korvella::fake {

// Rows appended to the operation table.
const std::vector<Operation>& contentOperations();

// Answers with small well-formed records, so a client reads real data.
void installContentAnswers(OperationRouter& main);

}  // namespace korvella::fake
