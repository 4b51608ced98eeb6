/* The one list of quillon's exports.
 *
 * Each entry is X(signature, export name, kernel family, blend mode). The signature names the
 * argument list (declared in quillon.h); the family and mode name the internal kernel that the
 * export runs and mean nothing to a host. The public header, the export wrappers, the Win32
 * .def file and the test case lists are all generated from this list. */
#ifndef QUILLON_EXPORTS_H
#define QUILLON_EXPORTS_H

#define QUILLON_EXPORTS(X)                                                 \
    X(RowBlend, MMX_NormalBlend, MmxDirect, mmx::Normal)                   \
    X(RowBlend, MMX_MultiBlend, MmxDirect, mmx::Multi)                     \
    X(RowBlend, MMX_AddBlend, MmxDirect, mmx::Add)                         \
    X(RowBlend, MMX_SubtractBlend, MmxDirect, mmx::Subtract)               \
    X(RowBlend, MMX_AndBlend, MmxDirect, mmx::And)                         \
    X(RowBlend, MMX_OrBlend, MmxDirect, mmx::Or)                           \
    X(RowBlend, MMX_XorBlend, MmxDirect, mmx::Xor)                         \
    X(RowBlend, MMX_BrightenBlend, MmxDirect, mmx::Brighten)               \
    X(RowBlend, MMX_DarkenBlend, MmxDirect, mmx::Darken)                   \
    X(RowBlend, MMX_ScreenBlend, MmxDirect, mmx::Screen)                   \
    X(RowBlend, MMX_OverlayBlend, MmxDirect, mmx::Overlay2)                \
    X(RowBlend, MMX_DivideBlend, MmxComposite, modes::Divide)              \
    X(RowBlend, MMX_ColorBlend, MmxComposite, modes::Color)                \
    X(RowBlend, MMX_HueBlend, MmxComposite, modes::Hue)                    \
    X(RowBlend, MMX_SaturationBlend, MmxComposite, modes::Saturation)      \
    X(RowBlend, MMX_ValueBlend, MmxComposite, modes::Value)                \
    X(RowBlend, MMX_DeepenBlend, MmxComposite, modes::Deepen)              \
    X(RowBlend, MMX_LightenBlend, MmxComposite, mmx::LightenSourceOnTie)   \
    X(RowBlendOneWeight, MMX_NormalBlend_ARGB, MmxDirect, mmx::NormalArgb) \
    X(RowBlend, OverlayBlend, PlainRow, modes::Overlay)                    \
    X(RowBlend, ColorBurnBlend, PlainRow, modes::ColorBurn)                \
    X(RowBlend, ColorDodgeBlend, PlainRow, modes::ColorDodge)              \
    X(RowBlend, SoftlightBlend, PlainRow, modes::Softlight)                \
    X(RowBlend, HardlightBlend, PlainRow, modes::Hardlight)                \
    X(RowBlend, SSE_NormalBlend, SseRow, sse::Normal)                      \
    X(RowBlend, SSE_MultiplyBlend, SseRow, sse::Multiply)                  \
    X(RowBlend, SSE_AddBlend, SseRow, sse::Add)                            \
    X(RowBlend, SSE_SubtractBlend, SseRow, sse::Subtract)                  \
    X(RowBlend, SSE_AndBlend, SseRow, sse::And)                            \
    X(RowBlend, SSE_OrBlend, SseRow, sse::Or)                              \
    X(RowBlend, SSE_XorBlend, SseRow, sse::Xor)                            \
    X(RowBlend, SSE_BrightenBlend, SseRow, sse::Brighten)                  \
    X(RowBlend, SSE_DarkenBlend, SseRow, sse::Darken)                      \
    X(RowBlend, SSE_ScreenBlend, SseRow, sse::Screen)                      \
    X(RowBlend, SSE_Overlay2Blend, SseRow, sse::Overlay2)                  \
    X(RowBlend, SSE_OverlayBlend, SseRow, modes::Overlay)                  \
    X(RowBlend, SSE_DivideBlend, SseRow, modes::Divide)                    \
    X(RowBlend, SSE_ColorBlend, SseRow, modes::Color)                      \
    X(RowBlend, SSE_ColorBurnBlend, SseRow, modes::ColorBurn)              \
    X(RowBlend, SSE_ColorDodgeBlend, SseRow, modes::ColorDodge)            \
    X(RowBlend, SSE_SoftlightBlend, SseRow, modes::Softlight)              \
    X(RowBlend, SSE_HardlightBlend, SseRow, modes::Hardlight)              \
    X(RowBlend, SSE_SaturationBlend, SseRow, modes::Saturation)            \
    X(RowBlend, SSE_ValueBlend, SseRow, modes::Value)                      \
    X(RowBlend, SSE_DeepenBlend, SseRow, modes::Deepen)                    \
    X(RowBlend, SSE_LightenBlend, SseRow, modes::Lighten)                  \
    X(RowBlend, SSE_HueBlend, SseRow, modes::Hue)                          \
    X(BrushPaint, NormalBrushPaintSSE2, BrushRow, brush::Normal)           \
    X(BrushPaint, MultiplyBrushPaintSSE2, BrushRow, brush::Multiply)       \
    X(BrushPaint, AddBrushPaintSSE2, BrushRow, brush::Add)                 \
    X(BrushPaint, SubtractBrushPaintSSE2, BrushRow, brush::Subtract)       \
    X(BrushPaint, AndBrushPaintSSE2, BrushRow, brush::And)                 \
    X(BrushPaint, OrBrushPaintSSE2, BrushRow, brush::Or)                   \
    X(BrushPaint, XorBrushPaintSSE2, BrushRow, brush::Xor)                 \
    X(BrushPaint, BrightenBrushPaintSSE2, BrushRow, brush::Brighten)       \
    X(BrushPaint, DarkenBrushPaintSSE2, BrushRow, brush::Darken)           \
    X(BrushPaint, ScreenBrushPaintSSE2, BrushRow, brush::Screen)           \
    X(BrushPaint, OverlayBrushPaintSSE2, BrushRow, brush::Overlay)         \
    X(BrushPaint, DivideBrushPaintSSE2, BrushRow, brush::Divide)           \
    X(BrushPaint, ColorBrushPaintSSE2, BrushRow, brush::Color)             \
    X(BrushPaint, ColorBurnBrushPaintSSE2, BrushRow, brush::ColorBurn)     \
    X(BrushPaint, ColorDodgeBrushPaintSSE2, BrushRow, brush::ColorDodge)   \
    X(BrushPaint, SoftlightBrushPaintSSE2, BrushRow, brush::Softlight)     \
    X(BrushPaint, HardlightBrushPaintSSE2, BrushRow, brush::Hardlight)     \
    X(BrushPaint, DeepenBrushPaintSSE2, BrushRow, brush::Deepen)           \
    X(BrushPaint, LightenBrushPaintSSE2, BrushRow, brush::Lighten)         \
    X(BrushPaint, HueBrushPaintSSE2, BrushRow, brush::Hue)                 \
    X(ProcessorFeature, GetProcessorFeature, Cpu, none)                    \
    X(MemoryClear, Clear, Cpu, none)                                       \
    X(Merge, MergeNormal, MergeRow, modes::Normal)                         \
    X(Merge, MergeMulti, MergeRow, modes::Multiply)                        \
    X(Merge, MergeScreen, MergeRow, modes::Screen)                         \
    X(Merge, MergeAdd, MergeRow, modes::Add)                               \
    X(Merge, MergeSubtract, MergeRow, modes::Subtract)                     \
    X(Merge, MergeAnd, MergeRow, modes::And)                               \
    X(Merge, MergeOr, MergeRow, modes::Or)                                 \
    X(Merge, MergeXor, MergeRow, modes::Xor)                               \
    X(Merge, MergeBrighten, MergeRow, modes::Brighten)                     \
    X(Merge, MergeDarken, MergeRow, modes::Darken)                         \
    X(Merge, MergeOverlay, MergeRow, modes::Overlay)                       \
    X(Merge, MergeColorDodge, MergeRow, modes::ColorDodge)                 \
    X(Merge, MergeColorBurn, MergeRow, modes::ColorBurn)                   \
    X(Merge, MergeHardlight, MergeRow, modes::Hardlight)                   \
    X(Merge, MergeSoftlight, MergeRow, modes::Softlight)                   \
    X(Merge, MergeDivide, MergeRow, modes::Divide)                         \
    X(Merge, MergeColor, MergeRow, modes::Color)                           \
    X(Merge, MergeHue, MergeRow, modes::Hue)                               \
    X(Merge, MergeSaturation, MergeRow, modes::Saturation)                 \
    X(Merge, MergeValue, MergeRow, modes::Value)                           \
    X(Merge, MergeDeepen, MergeRow, modes::Deepen)                         \
    X(Merge, MergeLighten, MergeRow, modes::Lighten)

#endif
