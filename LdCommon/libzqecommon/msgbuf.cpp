// The message buffer: each line becomes a MsgBuf record of the log services.
#include <zqecommon/zqecommon.h>
#include <zqccommon/zqclog.h>

extern "C" unsigned int ZQEEngPutMsgBuf(const char* line)
{
    try {
        zqc::record({zqc::LogKind::MsgBuf, 0, std::string(), 0, 0, line ? line : ""});
    } catch (...) {
        return ZQE_ERR_MEMORY;
    }
    return ZQE_OK;
}
