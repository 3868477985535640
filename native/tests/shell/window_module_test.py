#!/usr/bin/env python3
"""The window module is loaded only when the window opens, from beside the program's own file or from
../lib/talvo-games-and-clubs/. argv[1] is the program, argv[2] its window module."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

PROGRAM = MODULE = None
MODULE_NAME = "talvo-window.so"


def run(program, *arguments, env=None):
    environment = {**os.environ, **(env or {})}
    environment.pop("DISPLAY", None)
    environment.pop("WAYLAND_DISPLAY", None)
    return subprocess.run([program, *arguments], capture_output=True, text=True, timeout=60, env=environment)


class WindowModule(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.home = os.path.join(self.folder, "home")
        os.mkdir(self.home)

    def tearDown(self):
        shutil.rmtree(self.folder)

    def place(self, program_folder, module_folder=None):
        os.makedirs(program_folder, exist_ok=True)
        program = shutil.copy(PROGRAM, os.path.join(program_folder, "talvo-games-and-clubs"))
        if module_folder:
            os.makedirs(module_folder, exist_ok=True)
            shutil.copy(MODULE, os.path.join(module_folder, MODULE_NAME))
        return program

    def window(self, program):
        # Without a display GTK gives up once the module is loaded: far enough to show where it was found.
        return run(program, env={"HOME": self.home, "XDG_RUNTIME_DIR": self.home})

    def test_the_command_line_does_not_map_gtk_or_webkit(self):
        result = run(PROGRAM, "--invoke", "available_disk_space", '{"path": "/"}', env={"LD_DEBUG": "files"})
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertNotIn("libgtk-3", result.stderr)
        self.assertNotIn("libwebkit2gtk", result.stderr)

    def test_the_module_is_found_beside_the_program_or_in_its_lib_folder_even_through_a_link(self):
        bundle = os.path.join(self.folder, "bundle")
        installed = os.path.join(self.folder, "usr")
        layouts = [
            self.place(bundle, bundle),
            self.place(os.path.join(installed, "bin"), os.path.join(installed, "lib", "talvo-games-and-clubs")),
        ]
        link = os.path.join(self.folder, "link-to-program")
        os.symlink(layouts[0], link)
        for program in [*layouts, link]:
            with self.subTest(program=program):
                result = self.window(program)
                self.assertNotIn("cannot start", result.stderr)
                self.assertIn("cannot open display", result.stderr)

    def test_a_missing_or_broken_module_is_an_error_message_not_a_crash(self):
        lonely = self.place(os.path.join(self.folder, "lonely"))
        broken_folder = os.path.join(self.folder, "broken")
        broken = self.place(broken_folder)
        with open(os.path.join(broken_folder, MODULE_NAME), "wb") as module:
            module.write(b"\x7fELF not really")
        # A module in the working directory or on the library path is never the one loaded.
        decoy_folder = os.path.join(self.folder, "decoy")
        os.mkdir(decoy_folder)
        shutil.copy(MODULE, os.path.join(decoy_folder, MODULE_NAME))
        cases = [
            (lonely, {}, "the window module talvo-window.so is missing"),
            (lonely, {"LD_LIBRARY_PATH": decoy_folder}, "the window module talvo-window.so is missing"),
            (broken, {}, "cannot load the window"),
        ]
        for program, env, message in cases:
            with self.subTest(program=program, env=env):
                result = subprocess.run([program], capture_output=True, text=True, timeout=60, cwd=decoy_folder,
                                        env={**os.environ, "HOME": self.home, **env})
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn("oru-desk: cannot start: " + message, result.stderr)
        # The command line needs no module at all.
        self.assertEqual(run(lonely, "--invoke", "available_disk_space", '{"path": "/"}').returncode, 0)


if __name__ == "__main__":
    PROGRAM, MODULE = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1])
