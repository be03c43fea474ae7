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


class BrokenPlaces(unittest.TestCase):
    def places(self, edit):
        with open(os.path.join(HERE, "house_places.json"), encoding="utf-8") as f:
            text = f.read()
        tmp = tempfile.NamedTemporaryFile("w", suffix=".json", delete=False, encoding="utf-8")
        tmp.write(edit(text))
        tmp.close()
        self.addCleanup(os.remove, tmp.name)
        with tempfile.TemporaryDirectory() as out:
            return run("--places", tmp.name, "--out", out)

    def test_each_fault_is_refused_with_where_it_is(self):
        cases = [
            ("a syntax error", lambda t: t.replace('"markers": {', '"markers": {,', 1), ".json:10:14: Expecting property name"),
            ("a position that is not three numbers",
             lambda t: t.replace('"place_DoorRed": [-88.0, 0.0, -96.0]', '"place_DoorRed": [-88.0, "0", -96.0]'),
             '"markers" / "place_DoorRed": a position is three numbers'),
            ("an item without a place", lambda t: t.replace('"gm_Saw": ', '"gm_Sav": '),
             '"items" has no place for "gm_Saw"'),
            ("an item over the edge of a table", lambda t: t.replace('"gm_Saw": [-82.0, 0.82, -84.2]', '"gm_Saw": [-82.0, 0.82, -83.7]'),
             "'gm_Saw' at [-82.0, 0.82, -83.7] hangs over the edge"),
            ("a marker named like another object", lambda t: t.replace('"place_HelpCar":', '"table45":'),
             'two objects are named "table45"'),
            ("a spawn marker inside furniture", lambda t: t.replace("[-89.6, 0.0, -80.9]", "[-90.6, 0.9, -80.6]"),
             "overlaps 'CoatRack'"),
        ]
        for what, edit, expected in cases:
            with self.subTest(what):
                result = self.places(edit)
                self.assertEqual(result.returncode, 2, result.stdout + result.stderr)
                self.assertIn(expected, result.stderr)


class BrokenVillagePlaces(unittest.TestCase):
    def places(self, edit):
        with open(os.path.join(HERE, "village_places.json"), encoding="utf-8") as f:
            text = f.read()
        tmp = tempfile.NamedTemporaryFile("w", suffix=".json", delete=False, encoding="utf-8")
        tmp.write(edit(text))
        tmp.close()
        self.addCleanup(os.remove, tmp.name)
        with tempfile.TemporaryDirectory() as out:
            return run("--village-places", tmp.name, "--out", out)

    def test_each_fault_is_refused_with_where_it_is(self):
        cases = [
            ("a table missing", lambda t: t.replace('"spots": {', '"spotz": {', 1), 'no table "spots"'),
            ("a spot that is not three numbers", lambda t: t.replace('"treeStump1": [-9.0, 0.0, -7.5]', '"treeStump1": [-9.0, -7.5]'),
             '"spots" / "treeStump1": a position is three numbers'),
            ("a named spot without a place", lambda t: t.replace('"Stairs758": ', '"Stairs759": '),
             '"spots" has no place for "Stairs758"'),
            ("an item off the edge of its bench", lambda t: t.replace('"gm_knife": [-24.8, 0.95, -2.0]', '"gm_knife": [-24.31, 0.95, -2.0]'),
             "'gm_knife' at [-24.31, 0.95, -2.0] hangs over the edge"),
            ("a spawn marker inside a crate", lambda t: t.replace('[-10.0, 0.75, 10.0], [10.6', '[-10.0, 0.2, 10.0], [10.6'),
             "overlaps 'Crate_0'"),
            ("an exact place for something that is no item", lambda t: t.replace('"exact": ["gm_KeyDark"]', '"exact": ["gm_KeyDurk"]'),
             '"exact" lists names of "items"'),
        ]
        for what, edit, expected in cases:
            with self.subTest(what):
                result = self.places(edit)
                self.assertEqual(result.returncode, 2, result.stdout + result.stderr)
                self.assertIn(expected, result.stderr)


if __name__ == "__main__":
    unittest.main()
