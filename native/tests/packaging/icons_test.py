#!/usr/bin/env python3
"""The bundle icons made from the SVG source, and `cmake --install` placing them with the desktop
entry that names them. argv[1] is the build folder."""
import os
import struct
import subprocess
import sys
import tempfile
import unittest

BUILD = None


def png_size(path):
    with open(path, "rb") as image:
        header = image.read(24)
    assert header[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG"
    return struct.unpack(">II", header[16:24])


class BundleIcons(unittest.TestCase):
    def test_the_five_bundle_icons_are_made_at_their_sizes(self):
        icons = os.path.join(BUILD, "icons")
        self.assertEqual(png_size(os.path.join(icons, "32x32.png")), (32, 32))
        self.assertEqual(png_size(os.path.join(icons, "128x128.png")), (128, 128))
        self.assertEqual(png_size(os.path.join(icons, "128x128@2x.png")), (256, 256))
        with open(os.path.join(icons, "icon.icns"), "rb") as icns:
            self.assertEqual(icns.read(4), b"icns")
        with open(os.path.join(icons, "icon.ico"), "rb") as ico:
            reserved, kind, count = struct.unpack("<HHH", ico.read(6))
            self.assertEqual((reserved, kind), (0, 1))
            self.assertGreaterEqual(count, 3)

    def test_install_puts_the_icons_where_the_desktop_entrys_icon_name_finds_them(self):
        with tempfile.TemporaryDirectory() as prefix:
            subprocess.run(["cmake", "--install", BUILD, "--prefix", prefix], check=True, capture_output=True)
            with open(os.path.join(prefix, "share/applications/talvo-games-and-clubs.desktop")) as entry:
                lines = entry.read().splitlines()
            self.assertIn("Icon=talvo-games-and-clubs", lines)
            for size in (32, 128, 256):
                png = os.path.join(prefix, f"share/icons/hicolor/{size}x{size}/apps/talvo-games-and-clubs.png")
                self.assertEqual(png_size(png), (size, size))
            self.assertTrue(os.path.isfile(os.path.join(prefix, "share/icons/hicolor/scalable/apps/talvo-games-and-clubs.svg")))


if __name__ == "__main__":
    BUILD = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
