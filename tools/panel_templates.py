#!/usr/bin/env python3
"""Writes the framework's panel templates (assets/templates/framework/ui/) and the asset catalogue entries of
its panels (assets/catalog.json): the UI installer, the panel manager, the layer, the confirmation,
dialogue and notification popups and the loading panel, drawn from primitives and text.

    tools/panel_templates.py        (writes the files in place)
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from ui_json import image, obj, rect, text  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "assets")
OUT = os.path.join(ROOT, "templates", "framework", "ui")

IDS = {
    "ConfirmPopupPanel": "6b1e9c4a2d7f4e3b9a5c8d1f0e2b4a61",
    "DialoguePopupPanel": "6b1e9c4a2d7f4e3b9a5c8d1f0e2b4a62",
    "NotificationPopupPanel": "6b1e9c4a2d7f4e3b9a5c8d1f0e2b4a63",
    "LoadingPanel": "6b1e9c4a2d7f4e3b9a5c8d1f0e2b4a64",
}

INK = "#2B2D42"
SOFT_INK = "#4A4E69"
CARD = "#FFFFFF"
GREEN, GREEN_EDGE = "#3CC35A", "#25883C"
BLUE, BLUE_EDGE = "#3D8BFF", "#2660BF"
POPUP_ORDER = 100
LOADING_ORDER = 110


def animated(path, components):
    """The components of a part moved by the panel's state machine."""
    return components + [
        {"class": "CanvasGroup", "fields": {"alpha": 0}},
        {"class": "Animator", "fields": {"controller": "UIPanel"}},
        {"class": "UIPanelAnimatorView", "fields": {"m_animator": path, "m_group": path, "m_rect": path}},
    ]


def animators(card_delay=0.05):
    return [
        {"m_animator": "Dim", "m_showConfig": {"m_speed": 1.2}, "m_hideConfig": {"m_speed": 1.5}},
        {"m_animator": "Card", "m_showConfig": {"m_delay": card_delay, "m_useScale": True},
         "m_hideConfig": {"m_useScale": True, "m_speed": 1.5}},
    ]


def raised_button(path, name, label, size, pos, face, edge):
    height = size[1]
    radius = round(height / 5)
    return obj(name, [rect(size, pos), {"class": "Button", "fields": {"colorTint": False}},
                      {"class": "UiRaisedButton", "fields": {"m_button": path, "m_face": path + "/Face",
                                                             "m_faceImage": path + "/Face", "m_edge": 10}}], [
        obj("Edge", [rect(stretch=True, offset=(0, -10)), image(edge, radius)]),
        obj("Face", [rect(stretch=True), image(face, radius, raycast=True)], [
            obj("Label", [rect(stretch=True), text(label, 46, "#FFFFFF", "#00000055")]),
        ]),
    ])


def card(size, children):
    radius = 44
    return obj("Card", animated("Card", [rect(size)]), [
        obj("Shadow", [rect(stretch=True, offset=(0, -12)), image("#00000040", radius)]),
        obj("Face", [rect(stretch=True), image(CARD, radius, raycast=True)]),
    ] + children)


def dim(alpha):
    return obj("Dim", animated("Dim", [rect(stretch=True), image("#000000" + format(round(alpha * 255), "02X"),
                                                                  raycast=True)]))


def confirm():
    return obj("ConfirmPopupPanel", [rect(stretch=True), {"class": "ConfirmPopupPanel", "fields": {
        "m_layerOrder": POPUP_ORDER, "m_animators": animators(), "m_message": "Card/Message",
        "m_buttonName": "Card/OkButton/Face/Label", "m_button": "Card/OkButton"}}], [
        dim(0.55),
        card((620, 560), [
            obj("Title", [rect((560, 90), (0, 190)), text("Notice", 64, INK)]),
            obj("Message", [rect((540, 190), (0, 40)), text("", 40, SOFT_INK, wrap=True)]),
            raised_button("Card/OkButton", "OkButton", "OK", (340, 120), (0, -170), GREEN, GREEN_EDGE),
        ]),
    ])


def dialogue():
    return obj("DialoguePopupPanel", [rect(stretch=True), {"class": "DialoguePopupPanel", "fields": {
        "m_layerOrder": POPUP_ORDER, "m_animators": animators(), "m_message": "Card/Message",
        "m_confirmButtonName": "Card/ConfirmButton/Face/Label", "m_declineButtonName": "Card/DeclineButton/Face/Label",
        "m_confirmButton": "Card/ConfirmButton", "m_declineButton": "Card/DeclineButton"}}], [
        dim(0.55),
        card((640, 580), [
            obj("Title", [rect((580, 90), (0, 200)), text("Are you sure?", 64, INK)]),
            obj("Message", [rect((560, 190), (0, 50)), text("", 40, SOFT_INK, wrap=True)]),
            raised_button("Card/DeclineButton", "DeclineButton", "No", (250, 120), (-140, -170), BLUE, BLUE_EDGE),
            raised_button("Card/ConfirmButton", "ConfirmButton", "Yes", (250, 120), (140, -170), GREEN, GREEN_EDGE),
        ]),
    ])


def notification():
    return obj("NotificationPopupPanel", [rect(stretch=True), {"class": "NotificationPopupPanel", "fields": {
        "m_layerOrder": POPUP_ORDER, "m_animators": animators(0.0), "m_message": "Card/Message"}}], [
        dim(0.45),
        card((640, 300), [
            obj("Badge", [rect((120, 120), (-220, 0)), image(BLUE, 60)], [
                obj("Mark", [rect(stretch=True, offset=(0, 2)), text("i", 76, "#FFFFFF")]),
            ]),
            obj("Message", [rect((420, 240), (70, 0)), text("", 40, INK, wrap=True, align="MiddleLeft")]),
        ]),
    ])


def loading():
    dots = []
    for i in range(8):
        angle = math.radians(90 - i * 45)
        alpha = 1.0 - i * 0.1
        dots.append(obj(f"Dot{i + 1}", [rect((30 - i, 30 - i), (round(52 * math.cos(angle)), round(52 * math.sin(angle)))),
                                          image("#FFFFFF" + format(round(alpha * 255), "02X"), 15)]))
    return obj("LoadingPanel", [rect(stretch=True), {"class": "LoadingPanel", "fields": {
        "m_layerOrder": LOADING_ORDER, "m_bgImage": "Shade/Background", "m_loadingTransform": "Spinner"}}], [
        obj("Shade", [rect(stretch=True), {"class": "CanvasGroup", "fields": {"alpha": 0.8}}], [
            obj("Background", [rect(stretch=True), image("#0B1026", raycast=True)]),
        ]),
        obj("Spinner", [rect((140, 140))], dots),
    ])


def write(name, data):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        f.write(json.dumps(data, indent=1) + "\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    write("UIInstaller", obj("UIInstaller", [{"class": "UIInstaller", "fields": {
        "_uiManagerTemplate": "templates/framework/ui/UIManager.json", "m_coreUIConfig": "CoreUIConfig"}}]))
    write("UIManager", obj("UIManager", [{"class": "UIManager", "fields": {
        "m_startPanels": [], "m_layersRoot": "Layers", "m_panelLayerTemplate": "templates/framework/ui/PanelLayer.json"}},
        {"class": "PanelGallery"}], [obj("Layers", [])]))
    write("PanelLayer", obj("PanelLayer", [
        {"class": "Canvas", "fields": {"sortingOrder": 1}},
        {"class": "CanvasScaler", "fields": {"referenceResolution": [720, 1280], "matchWidthOrHeight": 0.5}},
        {"class": "PanelLayer", "fields": {"m_canvas": "", "m_canvasScaler": ""}}], active=False))
    write("ConfirmPopupPanel", confirm())
    write("DialoguePopupPanel", dialogue())
    write("NotificationPopupPanel", notification())
    write("LoadingPanel", loading())
    catalog = {"entries": {IDS[name]: f"templates/framework/ui/{name}.json" for name in IDS}}
    with open(os.path.join(ROOT, "catalog.json"), "w") as f:
        f.write(json.dumps(catalog, indent=1) + "\n")


if __name__ == "__main__":
    main()
