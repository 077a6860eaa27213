"""The two things the input-method session needs from the X server itself,
through libX11: keys for keysyms the keyboard map lacks, and the pixels of a
screen rectangle.

xdotool can type a keysym that has no key, but it binds one only for the
moment of the key press; an input method that reads the map a moment later
sees the wrong keysym. Keys bound here stay bound for the whole session.
"""

import ctypes
import ctypes.util

_x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
_x11.XOpenDisplay.restype = ctypes.c_void_p
_x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
_x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
_x11.XFree.argtypes = [ctypes.c_void_p]
_x11.XStringToKeysym.restype = ctypes.c_ulong
_x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
_x11.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
_x11.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
_x11.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int,
                                     ctypes.POINTER(ctypes.c_int)]
_x11.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                        ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
_x11.XDefaultRootWindow.restype = ctypes.c_ulong
_x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]


class _XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, as far as they are read here.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


_x11.XGetImage.restype = ctypes.POINTER(_XImage)
_x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                           ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
_ALL_PLANES = 0xFFFFFFFF
_Z_PIXMAP = 2


class _Display:
    def __enter__(self):
        self.handle = _x11.XOpenDisplay(None)
        if not self.handle:
            raise OSError("cannot open the X display")
        return self.handle

    def __exit__(self, *_):
        _x11.XCloseDisplay(self.handle)


def keysym(key):
    """The keysym of a keysym name ("Zenkaku_Hankaku") or of one character."""
    if len(key) == 1:
        code = ord(key)
        return code if code < 0x100 else 0x1000000 + code
    found = _x11.XStringToKeysym(key.encode())
    if not found:
        raise ValueError(f"no keysym called {key!r}")
    return found


def bind_keys(keys):
    """Gives every keysym in `keys` that no key produces a spare key of its own."""
    with _Display() as display:
        low, high = ctypes.c_int(), ctypes.c_int()
        _x11.XDisplayKeycodes(display, ctypes.byref(low), ctypes.byref(high))
        count = high.value - low.value + 1
        per_key = ctypes.c_int()
        table = _x11.XGetKeyboardMapping(display, low.value, count, ctypes.byref(per_key))
        rows = [[table[i * per_key.value + j] for j in range(per_key.value)] for i in range(count)]
        _x11.XFree(table)
        spare = [low.value + i for i in reversed(range(count)) if not any(rows[i])]
        for key in keys:
            sym = keysym(key)
            if any(sym in row for row in rows):
                continue
            if not spare:
                raise OSError("no spare key left in the keyboard map")
            _x11.XChangeKeyboardMapping(display, spare.pop(0), 1, (ctypes.c_ulong * 1)(sym), 1)
        _x11.XSync(display, 0)


def grey_pixels(x, y, width, height):
    """The screen rectangle as rows of grey levels, 0 black to 255 white."""
    with _Display() as display:
        image = _x11.XGetImage(display, _x11.XDefaultRootWindow(display), x, y, width, height,
                               _ALL_PLANES, _Z_PIXMAP)
        if not image:
            raise OSError("XGetImage failed")
        try:
            im = image.contents
            if im.bits_per_pixel != 32:
                raise OSError(f"expected 32 bits a pixel, the screen has {im.bits_per_pixel}")
            rows = []
            for row in range(im.height):
                line = []
                for column in range(im.width):
                    offset = row * im.bytes_per_line + column * 4
                    pixel = int.from_bytes(bytes(im.data[offset:offset + 4]),
                                           "little" if im.byte_order == 0 else "big")
                    channels = [(pixel & mask) >> (mask & -mask).bit_length() - 1
                                for mask in (im.red_mask, im.green_mask, im.blue_mask)]
                    line.append(sum(channels) // 3)
                rows.append(line)
            return rows
        finally:
            _x11.XFree(im.data)
            _x11.XFree(image)
