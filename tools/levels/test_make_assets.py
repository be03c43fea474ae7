"""The generated prefabs match their sources, and the check notices a hand edit or a missing file."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
MAKE = os.path.join(HERE, "make_assets.py")
PREFABS = os.path.abspath(os.path.join(HERE, "..", "..", "assets", "prefabs"))


def run(*args):
    return subprocess.run([sys.executable, MAKE, *args], capture_output=True, text=True)


class GeneratedFiles(unittest.TestCase):
    def test_checked_in_files_are_what_the_generators_write(self):
        result = run("--check")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_a_hand_edit_or_a_missing_file_is_reported_by_name(self):
        with tempfile.TemporaryDirectory() as tmp:
            copy = os.path.join(tmp, "prefabs")
            shutil.copytree(PREFABS, copy)
            house = os.path.join(copy, "Level", "House.json")
            with open(house, encoding="utf-8") as f:
                text = f.read()
            with open(house, "w", encoding="utf-8") as f:
                f.write(text.replace('"name": "place_DoorRed"', '"name": "place_DoorRod"', 1))
            os.remove(os.path.join(copy, "UI", "IcoCamera.json"))
            result = run("--check", "--against", copy)
            self.assertEqual(result.returncode, 1)
            self.assertIn("House.json: differs", result.stdout)
            self.assertIn("place_DoorRod", result.stdout)
            self.assertIn("IcoCamera.json: missing", result.stdout)
            self.assertIn("2 generated file(s) out of date", result.stdout)


if __name__ == "__main__":
    unittest.main()
