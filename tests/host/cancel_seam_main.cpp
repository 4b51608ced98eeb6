// pixhost with its progress seam set, for the cancel tests: "pixhost_cancel_seam N ARGS..."
// runs "pixhost ARGS" and treats the Nth progress report (from 1) as the moment Ctrl-C came;
// N = 0 never cancels. The seam stands in for the signal, whose timing a test cannot pin.
#include <cstdlib>
#include <string_view>
#include <vector>

#include "command.h"
#include "filter_progress.h"

namespace {

int cancelAtReport = 0;
int reports = 0;

int CancelAtChosenReport(int32_t) {
    return ++reports == cancelAtReport ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    cancelAtReport = std::atoi(argv[1]);
    pixhost::SetProgressHookForTesting(CancelAtChosenReport);
    const std::vector<std::string_view> arguments(argv + 2, argv + argc);
    return pixhost::Main(arguments);
}
