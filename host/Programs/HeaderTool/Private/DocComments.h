// Doc comments as the engine's tooltips: the comment written right before a declaration.
#pragma once

#include "HeaderLexer.h"

#include <string>
#include <vector>

// The tooltip text of the comments written before a token: the last run of comments that each
// start on their own line, with no blank line inside the run. Comment markers and each line's
// leading '*' are removed, lines are trimmed, empty lines at either end dropped, and the lines
// joined with "\n". Comments starting with "//~" are section markers, never tooltips.
std::string ToolTipFromComments(const std::vector<FComment>& Comments);
