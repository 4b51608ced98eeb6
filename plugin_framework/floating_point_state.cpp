#include "floating_point_state.h"

#if defined(__i386__) || defined(__x86_64__)
#include <xmmintrin.h>
#endif

namespace plugin {

#if defined(__i386__) || defined(__x86_64__)
uint16_t X87ControlWord() {
    uint16_t word;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return word;
}
void SetX87ControlWord(uint16_t word) {
    __asm__ volatile("fldcw %0" : : "m"(word));
}
uint32_t SseControlStatus() {
    return _mm_getcsr();
}
void SetSseControlStatus(uint32_t word) {
    _mm_setcsr(word);
}
#else
uint16_t X87ControlWord() {
    return 0;
}
void SetX87ControlWord(uint16_t) {}
uint32_t SseControlStatus() {
    return 0;
}
void SetSseControlStatus(uint32_t) {}
#endif

KnownFloatingPointState::KnownFloatingPointState()
    : savedX87_(X87ControlWord()), savedSse_(SseControlStatus()) {
    SetX87ControlWord(kX87ControlWord);
    // Status flags the host had raised stay out of the known state.
    SetSseControlStatus(kSseControlStatus);
}

KnownFloatingPointState::~KnownFloatingPointState() {
    SetX87ControlWord(savedX87_);
    SetSseControlStatus(savedSse_);
}

}  // namespace plugin
