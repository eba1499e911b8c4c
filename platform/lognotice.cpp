// The texts of the results log's notices.
#include "platform/lognotice.h"

namespace platform {

std::string logNoticeText(LogNotice notice, std::string_view fileName) {
    const std::string name(fileName);
    switch (notice) {
        case LogNotice::WrittenWithoutLock: return name + ": this folder takes no locks; the record was written without one";
        case LogNotice::WrittenAgain: return name + ": this folder does not keep records apart; the record was written again";
    }
    // A value that is neither enumerator leaves the switch and comes here, so the caller still
    // gets a line, the bare file name.
    return name;
}

}  // namespace platform
