// One action of an app bar: an icon, a text or a custom view (a Component), in that order of precedence.
import QtQuick

QtObject {
    id: action
    property int glyph: 0
    property string text: ""
    property Component custom: null
    property var tapHandler: null

    readonly property string kind: glyph > 0 ? "icon" : text.length > 0 ? "text" : custom ? "custom" : ""

    Component.onCompleted: {
        if (kind === "")
            throw new Error("An app-bar action must have an icon, a text or a custom view")
    }
}
