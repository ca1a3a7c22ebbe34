#include "records/record_format.h"

#include <cmath>
#include <cstdio>

namespace zazu {

namespace {
void field(std::string& out, long long value, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%*lld", width, value);
    out += buf;
}
long long wholeSeconds(double s) { return (long long)std::trunc(s); }
}  // namespace

std::string formatMoveLine(const MoveLog& log, int k) {
    std::string s;
    if (k < 1 || k > log.capacity()) return s;
    field(s, log.TEJUN_MOTO_X[k], 2);
    field(s, log.TEJUN_MOTO_Y[k], 1);
    field(s, log.TEJUN_SAKI_X[k], 1);
    field(s, log.TEJUN_SAKI_Y[k], 1);
    field(s, log.TEJUN_ATO_KOMA[k], 4);
    field(s, log.TEJUN_MAE_KOMA[k], 4);
    field(s, log.TEJUN_TORI_KOMA[k], 4);
    field(s, wholeSeconds(log.TEJUN_SITA_JIKAN_MAE[k]), 5);
    field(s, wholeSeconds(log.TEJUN_SITA_JIKAN_ATO[k]), 5);
    field(s, wholeSeconds(log.TEJUN_UE_JIKAN_MAE[k]), 5);
    field(s, wholeSeconds(log.TEJUN_UE_JIKAN_ATO[k]), 5);
    return s;
}

}  // namespace zazu
