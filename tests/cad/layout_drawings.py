"""Drawings with layouts, written by ezdxf for the tests of layouts and viewports.

viewports.dxf: model space holds a blue square filled from (-20, -20) to (120, 80),
and over it a red line along y = 10 from x = -100 to 200 on layer WALLS and a
green line along x = 50 from y = 0 to 60 on layer NOTES. The
layout "Sheet" (A3 across, 420 x 297 mm, no margins) shows them through two
viewports of 160 x 100 centred at (100, 150) and (300, 150), both looking at
(50, 25):
- A at twice the model's size (50 model units high), with NOTES frozen;
- B at half the size (200 high), clipped by a diamond reaching 40 from its
  centre in x and y.

paper_only.dxf: nothing in model space; the layout "Title" (A4 upright) holds a
blue frame from (10, 10) to (200, 287).

Usage: layout_drawings.py FOLDER. Exit 77 (skipped) without ezdxf.
"""
import pathlib
import sys

try:
    import ezdxf
except ImportError:
    sys.exit(77)


def viewports(folder):
    doc = ezdxf.new("R2018")
    doc.layers.add("WALLS", color=1)
    doc.layers.add("NOTES", color=3)
    msp = doc.modelspace()
    square = msp.add_hatch(color=5)
    square.paths.add_polyline_path([(-20, -20), (120, -20), (120, 80), (-20, 80)],
                                   is_closed=True)
    msp.add_line((-100, 10), (200, 10), dxfattribs={"layer": "WALLS"})
    msp.add_line((50, 0), (50, 60), dxfattribs={"layer": "NOTES"})
    sheet = doc.layouts.new("Sheet")
    sheet.page_setup(size=(420, 297), margins=(0, 0, 0, 0), units="mm")
    a = sheet.add_viewport(center=(100, 150), size=(160, 100), view_center_point=(50, 25),
                           view_height=50)
    a.frozen_layers = ["NOTES"]
    b = sheet.add_viewport(center=(300, 150), size=(160, 100), view_center_point=(50, 25),
                           view_height=200)
    diamond = sheet.add_lwpolyline([(260, 150), (300, 110), (340, 150), (300, 190)],
                                   close=True)
    b.dxf.flags = b.dxf.flags | 0x10000
    b.dxf.clipping_boundary_handle = diamond.dxf.handle
    doc.saveas(str(folder / "viewports.dxf"))


def paper_only(folder):
    doc = ezdxf.new("R2018")
    doc.layouts.rename("Layout1", "Title")
    title = doc.layouts.get("Title")
    title.page_setup(size=(210, 297), margins=(0, 0, 0, 0), units="mm")
    title.add_lwpolyline([(10, 10), (200, 10), (200, 287), (10, 287)], close=True,
                         dxfattribs={"color": 5})
    doc.saveas(str(folder / "paper_only.dxf"))


def main():
    folder = pathlib.Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    viewports(folder)
    paper_only(folder)


if __name__ == "__main__":
    main()
