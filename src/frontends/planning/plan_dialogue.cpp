#include "frontends/planning/plan_dialogue.h"

#include <iostream>
#include <string>

bool askYesNo(const char* question) {
    std::cout << "\n" << question << std::flush;
    std::string answer;
    // The whole line is the answer, however long: nothing of it is left over for
    // the next question.
    if (!std::getline(std::cin, answer)) return false;
    return answer.starts_with("y");
}
