// The message buffer: each line becomes a MsgBuf record of the log services.
#include <zqecommon/zqecommon.h>
#include <zqccommon/guard.h>
#include <zqccommon/zqclog.h>

extern "C" unsigned int ZQEEngPutMsgBuf(const char* line) {
    return zqc::guarded(ZQE_ERR_MEMORY, [&]() -> unsigned int {
        zqc::record({zqc::LogKind::MsgBuf, 0, std::string(), 0, 0, line ? line : ""});
        return ZQE_OK;
    });
}
