// The floating-point state a filter runs under. A host built by another compiler may run with
// 53-bit x87 precision, other rounding or flush-to-zero; the filters' double results must not
// depend on that. The frame sets the state the libraries were built for (x87: extended
// precision, round to nearest, exceptions masked; SSE: round to nearest, no flush, exceptions
// masked) around every run and gives the host its own back afterwards.
#pragma once

#include <cstdint>

namespace plugin {

class KnownFloatingPointState {
  public:
    KnownFloatingPointState();
    ~KnownFloatingPointState();
    KnownFloatingPointState(const KnownFloatingPointState&) = delete;
    KnownFloatingPointState& operator=(const KnownFloatingPointState&) = delete;

    static constexpr uint16_t kX87ControlWord = 0x037F;
    static constexpr uint32_t kSseControlStatus = 0x1F80;

  private:
    uint16_t savedX87_ = 0;
    uint32_t savedSse_ = 0;
};

// The control words now in force (0 where the processor has none); for tests.
uint16_t X87ControlWord();
uint32_t SseControlStatus();
void SetX87ControlWord(uint16_t word);
void SetSseControlStatus(uint32_t word);

}  // namespace plugin
