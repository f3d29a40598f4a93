// The stage of a build that runs after the stations are written and before
// the project is committed: each station's connections go through the
// library's analysis and registration, then its tuning sets into its kept
// tuning data. A refused request fails the build, and the project under
// that name stays as it was.
#pragma once
#include "builder.h"
#include "model.h"

#include <string>
#include <vector>

namespace zqdesc {

// One refused connection or tuning value: where the description gives it
// and why it was refused.
struct SourceFault {
    std::string pointer, why;
};

class SourceStageError : public BuildError {
public:
    SourceStageError(const std::string& what, std::vector<SourceFault> faults)
        : BuildError(what), m_faults(std::move(faults)) {}
    const std::vector<SourceFault>& faults() const { return m_faults; }

private:
    std::vector<SourceFault> m_faults;
};

// Runs on the project as written under the path service's current root.
// Counts what it registered and applied into *sum.
void runSourceStage(const ProjectDesc& project, BuildSummary* sum);

}  // namespace zqdesc
