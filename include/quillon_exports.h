/* The one list of quillon's exports.
 *
 * Each entry is X(signature, export name, kernel family, blend mode). The signature names the
 * argument list (declared in quillon.h); the family and mode name the internal kernel that the
 * export runs and mean nothing to a host. The public header, the export wrappers, the Win32
 * .def file and the test case lists are all generated from this list. */
#ifndef QUILLON_EXPORTS_H
#define QUILLON_EXPORTS_H

#define QUILLON_EXPORTS(X)                                          \
    X(RowBlend, MMX_NormalBlend, MmxDirect, mmx::Normal)            \
    X(RowBlend, MMX_MultiBlend, MmxDirect, mmx::Multi)              \
    X(RowBlend, MMX_AddBlend, MmxDirect, mmx::Add)                  \
    X(RowBlend, MMX_SubtractBlend, MmxDirect, mmx::Subtract)        \
    X(RowBlend, MMX_AndBlend, MmxDirect, mmx::And)                  \
    X(RowBlend, MMX_OrBlend, MmxDirect, mmx::Or)                    \
    X(RowBlend, MMX_XorBlend, MmxDirect, mmx::Xor)                  \
    X(RowBlend, MMX_BrightenBlend, MmxDirect, mmx::Brighten)        \
    X(RowBlend, MMX_DarkenBlend, MmxDirect, mmx::Darken)            \
    X(RowBlend, MMX_ScreenBlend, MmxDirect, mmx::Screen)            \
    X(RowBlend, MMX_OverlayBlend, MmxDirect, mmx::Overlay2)         \
    X(RowBlend, MMX_DivideBlend, MmxComposite, modes::Divide)       \
    X(RowBlend, MMX_ColorBlend, MmxComposite, modes::Color)         \
    X(RowBlend, MMX_HueBlend, MmxComposite, modes::Hue)             \
    X(RowBlend, MMX_SaturationBlend, MmxComposite, modes::Saturation) \
    X(RowBlend, MMX_ValueBlend, MmxComposite, modes::Value)         \
    X(RowBlend, MMX_DeepenBlend, MmxComposite, modes::Deepen)       \
    X(RowBlend, MMX_LightenBlend, MmxComposite, mmx::LightenSourceOnTie) \
    X(RowBlendOneWeight, MMX_NormalBlend_ARGB, MmxDirect, mmx::NormalArgb) \
    X(RowBlend, OverlayBlend, PlainRow, modes::Overlay)             \
    X(RowBlend, ColorBurnBlend, PlainRow, modes::ColorBurn)         \
    X(RowBlend, ColorDodgeBlend, PlainRow, modes::ColorDodge)       \
    X(RowBlend, SoftlightBlend, PlainRow, modes::Softlight)         \
    X(RowBlend, HardlightBlend, PlainRow, modes::Hardlight)         \
    X(ProcessorFeature, GetProcessorFeature, Cpu, none)             \
    X(MemoryClear, Clear, Cpu, none)                                \
    X(Merge, MergeNormal, MergeRow, modes::Normal)                  \
    X(Merge, MergeMulti, MergeRow, modes::Multiply)                 \
    X(Merge, MergeScreen, MergeRow, modes::Screen)                  \
    X(Merge, MergeAdd, MergeRow, modes::Add)                        \
    X(Merge, MergeSubtract, MergeRow, modes::Subtract)              \
    X(Merge, MergeAnd, MergeRow, modes::And)                        \
    X(Merge, MergeOr, MergeRow, modes::Or)                          \
    X(Merge, MergeXor, MergeRow, modes::Xor)                        \
    X(Merge, MergeBrighten, MergeRow, modes::Brighten)              \
    X(Merge, MergeDarken, MergeRow, modes::Darken)                  \
    X(Merge, MergeOverlay, MergeRow, modes::Overlay)                \
    X(Merge, MergeColorDodge, MergeRow, modes::ColorDodge)          \
    X(Merge, MergeColorBurn, MergeRow, modes::ColorBurn)            \
    X(Merge, MergeHardlight, MergeRow, modes::Hardlight)            \
    X(Merge, MergeSoftlight, MergeRow, modes::Softlight)            \
    X(Merge, MergeDivide, MergeRow, modes::Divide)                  \
    X(Merge, MergeColor, MergeRow, modes::Color)                    \
    X(Merge, MergeHue, MergeRow, modes::Hue)                        \
    X(Merge, MergeSaturation, MergeRow, modes::Saturation)          \
    X(Merge, MergeValue, MergeRow, modes::Value)                    \
    X(Merge, MergeDeepen, MergeRow, modes::Deepen)                  \
    X(Merge, MergeLighten, MergeRow, modes::Lighten)

#endif
