#!/usr/bin/env python3
"""Writes the start-up scene (assets/scenes/Startup.json): the core loader, the publisher's splash and the
loading display, drawn from primitives and text.

    tools/startup_scene.py > assets/scenes/Startup.json
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from ui_json import image, obj, rect, text  # noqa: E402


# The start-up display's texts cast a deeper shadow.
def loader_text(t, size, color="#FFFFFF", shadow=None):
    return text(t, size, color, shadow, shadow_drop=4)


ORANGE = "#FF8A1F"
INDIGO = "#151938"

def emblem(name, size, pos, letter_size):
    inner = size * 0.72
    return obj(name, [rect((size, size), pos)], [
        obj("Ring", [rect(stretch=True), image(ORANGE, size / 2)]),
        obj("Inner", [rect((inner, inner)), image(INDIGO, inner / 2)]),
        obj("Letter", [rect((inner, inner), (0, -letter_size * 0.04)), loader_text("M", letter_size, ORANGE)]),
    ])

splash = obj("Splash", [rect(stretch=True),
                        {"class": "Animator", "fields": {"controller": "Splash"}},
                        {"class": "SplashScreenController", "fields": {"m_screenTime": 2.5, "m_animator": "CoreLoader/LoaderView/Splash", "m_logo": "CoreLoader/LoaderView/Splash/Logo"}}], [
    obj("Background", [rect(stretch=True), image(INDIGO)]),
    obj("Logo", [rect((600, 620), (0, 40)), {"class": "CanvasGroup", "fields": {"alpha": 0}}], [
        emblem("Emblem", 300, (0, 120), 170),
        obj("Wordmark", [rect((600, 110), (0, -110)), loader_text("MALTREX", 92, "#FFFFFF", "#00000080")]),
        obj("Tagline", [rect((600, 60), (0, -190)), loader_text("G A M E S", 36, ORANGE)]),
    ]),
])

def hand():
    # The Titan's open hand: a palm, four fingers and a thumb.
    skin = "#FFE0B8"
    parts = [obj("Palm", [rect((120, 110), (8, -30)), image(skin, 34)])]
    for i, (x, h) in enumerate(((-30, 70), (0, 86), (30, 80), (58, 62))):
        parts.append(obj(f"Finger{i + 1}", [rect((26, h), (x - 14 + 8 + 14, 25 + h / 2 - 10)), image(skin, 13)]))
    parts.append(obj("Thumb", [rect((70, 28), (-62, -14)), image(skin, 14)]))
    return parts

loading = obj("Loading", [rect(stretch=True),
                          {"class": "LoadingScreenController", "fields": {
                              "m_progressBar": "CoreLoader/LoaderView/Loading/Bar", "m_usePercents": True, "m_percent": "CoreLoader/LoaderView/Loading/Percent",
                              "m_speed": 0.5, "m_gameIcon": "CoreLoader/LoaderView/Loading/GameIcon", "m_androidIcon": "titan_icon_android",
                              "m_iosIcon": "titan_icon_ios", "m_maltrexLogo": "CoreLoader/LoaderView/Loading/PublisherLogo",
                              "m_gameNameText": "CoreLoader/LoaderView/Loading/GameName"}}], [
    obj("Background", [rect(stretch=True), image("#2E8BE6")]),
    obj("Ground", [{"class": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 0], "sizeDelta": [0, 430], "anchoredPosition": [0, 215]}}, image("#1E63B8")]),
    obj("GameIcon", [rect((260, 260), (0, 270)), image("#FFB020", 60)], [
        obj("Face", [rect((224, 224)), image("#F07B1A", 48)]),
        obj("Hand", [rect((200, 200), (0, 0))], hand()),
    ]),
    obj("GameName", [rect((680, 140), (0, 60)), loader_text("TITAN", 120, "#FFFFFF", "#0B2B55C0")]),
    obj("Bar", [rect((560, 52), (0, -300)), image("#0B3A6E", 26),
                {"class": "Slider", "fields": {"fillRect": "CoreLoader/LoaderView/Loading/Bar/Fill", "value": 0}}], [
        obj("Fill", [rect(stretch=True), image("#FFD23F", 26)]),
    ]),
    obj("Percent", [rect((560, 64), (0, -372)), loader_text("0%", 44, "#FFFFFF", "#0B2B55C0")]),
    obj("PublisherLogo", [rect((360, 70), (0, -560))], [
        obj("Mark", [rect((56, 56), (-110, 0)), image(ORANGE, 28)], [
            obj("Inner", [rect((38, 38)), image("#1E63B8", 19)]),
        ]),
        obj("Name", [rect((240, 56), (40, 0)), loader_text("MALTREX", 36, "#FFFFFFCC")]),
    ]),
], active=False)

scene = {"objects": [
    obj("CoreLoader", [{"class": "CoreLoader", "fields": {
        "m_splashScreenController": "CoreLoader/LoaderView/Splash",
        "m_loadingScreenController": "CoreLoader/LoaderView/Loading",
        "m_camera": "CoreLoader/LoaderView", "m_useMaltrexLoadings": True}}], [
        obj("LoaderView", [
            {"class": "Canvas", "fields": {"sortingOrder": 1000}},
            {"class": "CanvasScaler", "fields": {"referenceResolution": [720, 1280], "matchWidthOrHeight": 0.5}},
        ], [splash, loading]),
    ]),
]}
print(json.dumps(scene, indent=1))
