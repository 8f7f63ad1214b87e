#!/usr/bin/env python3
"""A serial line that takes nothing: a pseudo-terminal whose output is
suspended (as by a flow stop the far end never lifts) and never resumed.
Prints the device to open, then holds the line for at most the seconds
given (default 300) or until it is ended."""
import os
import pty
import sys
import termios
import time

limit = float(sys.argv[1]) if len(sys.argv) > 1 else 300.0
master, slave = pty.openpty()
# The stop is the terminal's state, not this descriptor's: it holds for
# whoever opens the device, whatever line settings they set.
termios.tcflow(slave, termios.TCOOFF)
print(os.ttyname(slave), flush=True)
time.sleep(limit)
