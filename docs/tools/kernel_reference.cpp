#include "kernel_reference.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "quillon_exports.h"

namespace reference {
namespace {

struct Export {
    std::string signature, name, family, mode;
};

const std::vector<Export> kExports = {
#define QUILLON_EXPORT_ROW(signature, name, family, mode) {#signature, #name, #family, #mode},
    QUILLON_EXPORTS(QUILLON_EXPORT_ROW)
#undef QUILLON_EXPORT_ROW
};

// What a host passes and gets back, per argument list of the export list.
const std::map<std::string, std::string> kSignatures = {
    {"RowBlend",
     "`void __stdcall NAME(uint32_t* destination, const uint32_t* source, int32_t count, const "
     "int32_t* opacityTable)`: blends count source pixels onto the destination row in place; "
     "the weight of each pixel is `opacityTable[A of the source pixel]`."},
    {"RowBlendOneWeight",
     "`void __stdcall NAME(uint32_t* destination, const uint32_t* source, int32_t count, int32_t "
     "weight)`: as a row blend, with one weight 0..256 for the whole row."},
    {"BrushPaint",
     "`void __cdecl NAME(int32_t count, uint32_t* destination, const uint32_t* source, const "
     "int32_t* mask, int32_t strength)`: paints count pixels of a dab onto the layer row in "
     "place; the source's alpha is never read."},
    {"Merge",
     "`int32_t __stdcall NAME(const uint32_t* lower, const uint32_t* upper, int32_t count, const "
     "uint8_t* mask, uint32_t* out, int32_t opacity)`: writes the merged row to out (which may "
     "be lower); the upper row's alpha is never read; always returns 0."},
    {"ProcessorFeature", "`int32_t __stdcall NAME(void)`"},
    {"MemoryClear", "`void* __stdcall NAME(void* destination, int32_t fill, uint32_t count)`"},
};

struct Family {
    std::string heading, rule;
};

// How each kernel family combines the blended value with the destination.
const std::map<std::string, Family> kFamilies = {
    {"MmxDirect",
     {"Row blends, MMX family, direct kernels",
      "Each of B, G, R and A is a 16-bit lane: out = (D × (256 − w) + m × w + bias) ≫ 8, where m "
      "is the export's value below, and bias is 127 on B, G, R for the biased kernels and 0 "
      "otherwise (never on A). The alpha lane mixes like a colour lane."}},
    {"MmxComposite",
     {"Row blends, MMX family, composite kernels",
      "The blended colour of each pixel (its A is the source's A) is mixed onto the "
      "destination exactly as `MMX_NormalBlend` mixes a source pixel. The colours are taken a "
      "chunk at a time on the stack, so these kernels, like every other, may run on several "
      "threads at once."}},
    {"PlainRow",
     {"Row blends, plain kernels",
      "Per colour channel, d moves toward c: d + ((c − d) × w ≫ 8), the shift arithmetic "
      "(toward minus infinity). The destination's alpha never changes."}},
    {"SseRow",
     {"Row blends, SSE family",
      "Per colour channel: new d = ⌊(c × w + d × (256 − w) + 128) / 256⌋; the destination's "
      "alpha never changes. Pixels go in pairs; the last pixel of an odd row takes the tail "
      "formula where the two differ."}},
    {"BrushRow",
     {"Brush paint kernels",
      "Per pixel, with a the layer's alpha and v the mask value: coverage m = trunc(v × "
      "strength / 256), new alpha a' = a + ⌊((255 − a) × m + 127) / 256⌋, weight w = ⌊256 × m / "
      "(a' + 1)⌋. Pixels in pairs combine as the SSE family does; the last pixel of an odd row "
      "moves toward c as the plain kernels do. The alpha becomes a'."}},
    {"Cpu", {"Processor identification and memory fill", ""}},
    {"MergeRow",
     {"Layer merges",
      "Per pixel, with a the lower alpha and k the mask byte: nothing changes where k = 0; "
      "otherwise coverage t = ⌊k × opacity / 256⌋ + 1, new alpha a' = a + ⌊((255 − a) × t + 127) "
      "/ 256⌋, weight w = min(⌊t × 255 / a'⌋, 256), and the lower colour moves toward c as the "
      "plain kernels do (d + ((c − d) × w ≫ 8)); the alpha becomes a'."}},
};

// The blended value of each mode, first under "family mode", then under the mode alone.
const std::map<std::string, std::string> kModes = {
    // The lane values of the MMX direct kernels (D, S: destination and source lane).
    {"mmx::Normal", "m = S; biased"},
    {"mmx::Multi", "m = (S × D + bias) ≫ 8; biased"},
    {"mmx::Add", "m = min(S + D, 255); biased"},
    {"mmx::Subtract", "m = max(D − S, 0); biased"},
    {"mmx::And", "m = S AND D; unbiased"},
    {"mmx::Or", "m = S OR D; unbiased"},
    {"mmx::Xor", "m = S XOR D; unbiased"},
    {"mmx::Brighten", "m = max(S, D); unbiased"},
    {"mmx::Darken", "m = min(S, D); unbiased"},
    {"mmx::Screen", "m = 255 − (((255 − S) × (255 − D) + bias) ≫ 8); biased"},
    {"mmx::Overlay2",
     "Scr = Screen's m, Mul = Multiply's m, m = Scr − (((Scr − Mul) × D) ≫ 8); biased"},
    {"mmx::NormalArgb", "m = S, with the row's one weight and bias 127 in all four lanes"},
    {"mmx::LightenSourceOnTie", "the colour with the smaller B + G + R sum; the source's on a tie"},
    // The per-channel and whole-colour modes (d, s: destination and source channel).
    {"modes::Normal", "c = s"},
    {"modes::Multiply", "c = ⌊(d × s + 127) / 255⌋"},
    {"modes::Screen", "c = 255 − ⌊((255 − d) × (255 − s) + 127) / 255⌋"},
    {"modes::Add", "c = min(d + s, 255)"},
    {"modes::Subtract", "c = max(d − s, 0)"},
    {"modes::And", "c = d AND s"},
    {"modes::Or", "c = d OR s"},
    {"modes::Xor", "c = d XOR s"},
    {"modes::Brighten", "c = max(d, s)"},
    {"modes::Darken", "c = min(d, s)"},
    {"modes::Divide", "c = min(⌊d × 256 / (s + 1)⌋, 255)"},
    {"modes::Overlay",
     "c = ⌊2 × d × s / 256⌋ for d < 128, else 255 − 2 × ⌊(255 − d) × (255 − s) / 256⌋"},
    {"modes::Hardlight",
     "c = ⌊2 × d × s / 256⌋ for s ≤ 126, else 255 − ⌊2 × (255 − d) × (255 − s) / 256⌋"},
    {"modes::ColorDodge", "c = 255 if d + s > 255, 0 if d = 0, else ⌊d × 255 / (255 − s)⌋"},
    {"modes::ColorBurn", "c = 0 if d + s < 255, 255 if s = 0, else 255 − ⌊(255 − d) × 255 / s⌋"},
    {"modes::Softlight",
     "in double, a = d / 255, b = s / 255: r = a + (a − a²)(2b − 1) if s ≤ 127; otherwise r = "
     "a + (a − a²)(2b − 1)(3 − 8a) if d ≤ 32, else a + (√a − a)(2b − 1); c = trunc(255 r)"},
    {"modes::Color", "HLS: hue and saturation of the source, lightness of the destination"},
    {"modes::Hue", "HLS: hue of the source, lightness and saturation of the destination"},
    {"modes::Saturation", "HLS: saturation of the source, hue and lightness of the destination"},
    {"modes::Value", "HLS: lightness of the source, hue and saturation of the destination"},
    {"modes::Deepen", "the colour with the larger B + G + R sum; the destination's on a tie"},
    {"modes::Lighten", "the colour with the smaller B + G + R sum; the destination's on a tie"},
    // The SSE lane modes, where pairs and the tail of an odd row may differ.
    {"sse::Normal", "c = s"},
    {"sse::Multiply", "pairs c = ⌊(s × d + 128) / 256⌋; tail c = ⌊s × d / 255⌋"},
    {"sse::Add", "c = min(d + s, 255)"},
    {"sse::Subtract", "c = max(d − s, 0)"},
    {"sse::And", "c = d AND s"},
    {"sse::Or", "c = d OR s"},
    {"sse::Xor", "c = d XOR s"},
    {"sse::Brighten", "c = max(d, s)"},
    {"sse::Darken", "c = min(d, s)"},
    {"sse::Screen",
     "pairs c = 255 − ⌊((255 − s)(255 − d) + 128) / 256⌋; tail c = 255 − ⌊(255 − s)(255 − d) / "
     "255⌋"},
    {"sse::Overlay2",
     "Scr = Screen's c, Mul = ⌊s × d / 256⌋ (tail: / 255), c = Scr − ⌊(Scr − Mul) × d / 256⌋ "
     "(tail: / 255)"},
    // The brush modes: the SSE pair value at pairs, the per-channel value at the tail.
    {"brush::Normal", "c = s"},
    {"brush::Multiply", "pairs as `SSE_MultiplyBlend`; tail c = ⌊(d × s + 127) / 255⌋"},
    {"brush::Add", "c = min(d + s, 255)"},
    {"brush::Subtract", "c = max(d − s, 0)"},
    {"brush::And", "c = d AND s"},
    {"brush::Or", "c = d OR s"},
    {"brush::Xor", "c = d XOR s"},
    {"brush::Brighten", "c = max(d, s)"},
    {"brush::Darken", "c = min(d, s)"},
    {"brush::Screen",
     "pairs as `SSE_ScreenBlend`; tail c = 255 − ⌊((255 − d)(255 − s) + 127) / 255⌋"},
    {"brush::Overlay", "pairs as `SSE_Overlay2Blend` (smooth); tail as `OverlayBlend`"},
    {"brush::Divide", "c = min(⌊d × 256 / (s + 1)⌋, 255)"},
    {"brush::Color", "HLS: hue and saturation of the paint, lightness of the layer"},
    {"brush::ColorBurn", "as `ColorBurnBlend`"},
    {"brush::ColorDodge", "as `ColorDodgeBlend`"},
    {"brush::Softlight", "as `SoftlightBlend` (double)"},
    {"brush::Hardlight", "as `HardlightBlend`"},
    {"brush::Deepen", "the colour with the larger B + G + R sum; the layer's on a tie"},
    {"brush::Lighten", "the colour with the smaller B + G + R sum; the layer's on a tie"},
    {"brush::Hue", "HLS: hue of the paint, lightness and saturation of the layer"},
    // The two exports without a mode.
    {"GetProcessorFeature",
     "the processor's own report as a bit set: 1 MMX, 2 SSE, 4 SSE2, 8 3DNow!"},
    {"Clear", "sets count bytes from destination to the low byte of fill; returns destination"},
};

std::string Lookup(const std::map<std::string, std::string>& table, const std::string& key,
                   const std::string& what, std::set<std::string>& used) {
    const auto found = table.find(key);
    if (found == table.end()) throw std::runtime_error("no " + what + " for " + key);
    used.insert(key);
    return found->second;
}

std::string WithName(std::string text, const std::string& name) {
    const auto at = text.find("NAME");
    return at == std::string::npos ? text : text.replace(at, 4, name);
}

}  // namespace

std::string KernelExportsPage() {
    std::set<std::string> usedModes, usedSignatures;
    std::map<std::string, std::string> firstExportOf;
    std::string page =
        "# quillon's exports\n\n"
        "<!-- Generated from include/quillon_exports.h by docs/tools; do not edit. Regenerate "
        "with `cmake --build build --target reference_docs`. -->\n\n"
        "Every export, grouped by family in the order of the export list. d and s (D and S for "
        "a 16-bit lane) are a channel of the destination and the source, c (or m) the value the "
        "destination moves toward, w the weight 0..256. ⌊ ⌋ rounds down, trunc toward zero, ≫ "
        "is a right shift. See [the reference](reference.md) for the weights and tables.\n";
    std::string body;
    std::vector<std::string> families;  // in the order they first appear in the list
    for (const Export& entry : kExports)
        if (std::find(families.begin(), families.end(), entry.family) == families.end())
            families.push_back(entry.family);
    for (const std::string& family : families) {
        const auto found = kFamilies.find(family);
        if (found == kFamilies.end()) throw std::runtime_error("no text for family " + family);
        body += "\n## " + found->second.heading + "\n\n";
        if (!found->second.rule.empty()) body += found->second.rule + "\n\n";
        body += "| Export | Arguments | What it computes |\n|---|---|---|\n";
        for (const Export& entry : kExports) {
            if (entry.family != family) continue;
            const std::string key = entry.mode == "none" ? entry.name : entry.mode;
            body += "| `" + entry.name + "` | " + entry.signature + " | " +
                    Lookup(kModes, key, "formula", usedModes) + " |\n";
            Lookup(kSignatures, entry.signature, "argument list", usedSignatures);
            firstExportOf.emplace(entry.signature, entry.name);
        }
    }
    page +=
        "\n## Argument lists\n\nOn 32-bit Windows the conventions are as written; elsewhere "
        "both are the platform's C convention.\n\n";
    for (const auto& [signature, text] : kSignatures) {
        if (!usedSignatures.count(signature))
            throw std::runtime_error("argument list of no export: " + signature);
        page +=
            "- " + signature + ", for example " + WithName(text, firstExportOf[signature]) + "\n";
    }
    page += body;
    for (const auto& [key, text] : kModes)
        if (!usedModes.count(key)) throw std::runtime_error("formula of no export: " + key);
    return page;
}

}  // namespace reference
