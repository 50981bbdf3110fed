#pragma once

#include <string>
#include <vector>

#include "gallery/Options.h"

namespace velaro {

// The learners of a class: the subfolders of submissionsDir (hidden ones left out), by name
// in byte order. On failure error says why.
bool listLearners(const std::string& submissionsDir, std::vector<std::string>& learners,
                  std::string& error);

// --check NAME --submissions DIR: grades every learner's folder with a check process of its
// own (this program again, --check --json), as many at once as there are processors, and
// prints the class's CSV on stdout in name order, progress on stderr. One learner's failure,
// crash or endless shader never stops the others. Returns the exit code: 0 when everyone
// passes, 1 when anyone does not, 2 on bad use (no such lesson, no learners).
int runClassGrading(const Options& options);

}  // namespace velaro
