"""Reading play scripts for the tools that play altered copies of them from folders of their own."""

import os


def read_play_script(path):
    """The script's lines, each include naming its file from the script's own folder, so that a copy written
    anywhere else plays the same."""
    folder = os.path.dirname(os.path.abspath(path))
    with open(path) as f:
        lines = f.read().splitlines()
    return [f"include {os.path.join(folder, line.strip()[len('include '):])}" if line.strip().startswith("include ")
            else line for line in lines]
