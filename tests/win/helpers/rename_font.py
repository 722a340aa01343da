"""Copies a TrueType font under a family name of its own: Wine already knows the faces of the
host's fonts, and the system will not unload a face it had before the test added it."""
import sys

from fontTools.ttLib import TTFont


def main(source, target, family):
    font = TTFont(source)
    names = {1: family, 3: family + " Test", 4: family, 6: family.replace(" ", ""),
             16: family, 17: "Regular", 2: "Regular"}
    table = font["name"]
    for record in list(table.names):
        if record.nameID in names:
            table.setName(names[record.nameID], record.nameID, record.platformID,
                          record.platEncID, record.langID)
    font.save(target)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3])
