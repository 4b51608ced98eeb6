// index.html of the gallery: plain HTML with the images at their own size on a checkerboard,
// so that transparency shows.
#include <cstdio>
#include <string>

#include "atomic_file.h"
#include "gallery.h"
#include "host_error.h"

namespace pixhost {

namespace {

constexpr const char* kHead = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>pixhost gallery</title>
<style>
body { font-family: sans-serif; background: #f4f4f4; margin: 1.5em; }
.tiles { display: flex; flex-wrap: wrap; gap: 1em; }
figure { margin: 0; }
figure img { display: block; image-rendering: pixelated;
  background: repeating-conic-gradient(#ccc 0 25%, #fff 0 50%) 0 0 / 16px 16px; }
figcaption { font-family: monospace; text-align: center; margin-top: 0.3em; }
</style>
</head>
<body>
<h1>pixhost gallery</h1>
)";

std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string SectionHtml(const GallerySection& section) {
    std::string html = "<h2>" + Escaped(section.title) + "</h2>\n<div class=\"tiles\">\n";
    for (const GalleryTile& tile : section.tiles) {
        html += "<figure><img src=\"" + Escaped(tile.file) + "\" alt=\"" + Escaped(tile.caption) +
                "\"><figcaption>" + Escaped(tile.caption) + "</figcaption></figure>\n";
    }
    return html + "</div>\n";
}

}  // namespace

void WriteContactSheet(const std::filesystem::path& path,
                       std::span<const GallerySection> sections) {
    std::string html = kHead;
    for (const GallerySection& section : sections) html += SectionHtml(section);
    html += "</body>\n</html>\n";
    WriteFileAtomically(path, [&](std::FILE* file) {
        if (std::fwrite(html.data(), 1, html.size(), file) != html.size()) {
            throw HostError("cannot write " + path.string());
        }
    });
}

}  // namespace pixhost
