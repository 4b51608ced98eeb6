#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into seeds/fuzz_<what>/: small valid files of
every layout the reader knows, and the tone definition of the demo with a few variants, so
fuzzing starts from inputs that reach deep into each parser."""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "assets", "generate_filter_assets.py")
asset_module_spec = importlib.util.spec_from_file_location("assets", ASSETS)
assets = importlib.util.module_from_spec(asset_module_spec)
asset_module_spec.loader.exec_module(assets)


def write(target, name, data):
    folder = os.path.join(HERE, "seeds", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


def bmp_seeds():
    dots = assets.dots(5, 1.5)
    lines = assets.lines(3, 1)
    for bits in (1, 2, 4, 8, 16, 24, 32):
        write("fuzz_bmp_reader", "dots_%d.bmp" % bits, assets.bmp_bytes(dots, bits))
        write("fuzz_bmp_reader", "lines_top_down_%d.bmp" % bits,
              assets.bmp_bytes(lines, bits, top_down=True))
    # A bit count the reader takes but does not convert: a palette and rows of 3 bits.
    data = bytearray(assets.bmp_bytes(dots, 8))
    data[28] = 3
    write("fuzz_bmp_reader", "unconverted_3.bmp", bytes(data))


def definition_seeds():
    write("fuzz_tone_definition", "demo.txt",
          open(os.path.join(assets.HERE, "tone_def.txt"), "rb").read())
    write("fuzz_tone_definition", "falling_ends.txt",
          b"bands=4\n200,a.bmp\n50,sub/b.bmp\n100,c.bmp\n-5,d.bmp\n")
    write("fuzz_tone_definition", "one_band.txt", b"xxxxxx 1\r\n300, tiles\\one.bmp  note\r\n")


if __name__ == "__main__":
    bmp_seeds()
    definition_seeds()
