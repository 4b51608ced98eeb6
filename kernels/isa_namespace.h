// The namespace that every inline function, template and header constant of the kernels is
// declared in, named for the instruction set of the translation unit that includes it:
//     namespace quillon::inline QUILLON_ISA { ... }
// The AVX2 units include the same headers as every other unit. Without a namespace of their
// own, an inline function compiled there with VEX encodings and elsewhere without would leave
// two weak copies under one mangled name, and the linker could hand the AVX2 copy to the SSE2
// path of a processor that cannot run it. Only what headers define goes in here: a function or
// table defined in a .cpp belongs to plain quillon, where every unit finds the same one.
#pragma once

#if defined(__AVX2__)
#define QUILLON_ISA isa_avx2
#elif defined(__SSE2__)
#define QUILLON_ISA isa_sse2
#else
#define QUILLON_ISA isa_plain
#endif
