"""Pieces of UI data files (scenes and templates) for the generators in this folder: rectangles, images,
texts and objects as the engine's data files write them."""


def rect(size=None, pos=(0, 0), stretch=False, offset=(0, 0)):
    """A rectangle of `size` at `pos` from its parent's centre, or stretched over its parent (moved by
    `offset`)."""
    if stretch:
        return {"class": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0],
                                                     "anchoredPosition": list(offset)}}
    return {"class": "RectTransform", "fields": {"sizeDelta": list(size), "anchoredPosition": list(pos)}}


def image(color, radius=0, raycast=False):
    f = {"color": color, "raycastTarget": raycast}
    if radius:
        f["cornerRadius"] = radius
    return {"class": "Image", "fields": f}


def text(t, size, color="#FFFFFF", shadow=None, wrap=False, align=None, shadow_drop=3):
    f = {"text": t, "fontSize": size, "color": color, "raycastTarget": False}
    if shadow:
        f["shadowColor"] = shadow
        f["shadowOffset"] = [0, -shadow_drop]
    if wrap:
        f["wrapWords"] = True
    if align:
        f["alignment"] = align
    return {"class": "Text", "fields": f}


def obj(name, components, children=None, active=None):
    o = {"name": name, "components": components}
    if children:
        o["children"] = children
    if active is not None:
        o["active"] = active
    return o
