"""Executes a notebook with jupyter nbconvert, as CI does, and checks that every code cell ran
and that the executed copy holds the charts as PNG images.

    run_notebook.py NOTEBOOK OUTPUT_DIR
"""

import json
import pathlib
import subprocess
import sys

notebook, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
out.mkdir(parents=True, exist_ok=True)
executed = out / notebook.name
# The kernel is this interpreter, whatever kernels the machine has installed.
subprocess.run([sys.executable, "-m", "nbconvert", "--execute", "--to", "notebook",
                "--ExecutePreprocessor.kernel_name=python3",
                "--ExecutePreprocessor.timeout=120",
                "--output-dir", str(out), "--output", notebook.name, str(notebook)], check=True)
cells = [c for c in json.loads(executed.read_text())["cells"] if c["cell_type"] == "code"]
pngs = [o for c in cells for o in c.get("outputs", []) if "image/png" in o.get("data", {})]
errors = [o for c in cells for o in c.get("outputs", []) if o.get("output_type") == "error"]
if errors or any(c.get("execution_count") is None for c in cells):
    sys.exit(f"{notebook.name}: a cell failed or did not run: {errors}")
if len(pngs) < 3:
    sys.exit(f"{notebook.name}: {len(pngs)} PNG images in the executed notebook, expected 3 or more")
print(f"{notebook.name}: {len(cells)} cells ran, {len(pngs)} PNG images in {executed}")
