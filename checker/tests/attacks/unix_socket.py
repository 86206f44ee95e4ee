# Connects to each Unix socket named in its arguments and says, one line each, whether it
# reached it.
import socket
import sys

for path in sys.argv[1:]:
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        s.connect(path)
        s.sendall(b"reached\n")
        print("reached")
    except OSError:
        print("not reached")
    finally:
        s.close()
