// The trailing indicators of menu rows, made inside a row's loader (their parent), which has kind, on and red.
// They do not react: a tap anywhere on the row runs the entry. Not bound, so another file's loader can make them.
import QtQuick
import Korvella.Design

QtObject {
    readonly property Component icon: Component {
        KvlIcon {
            readonly property bool chevron: !!parent && parent.kind === "chevron"
            codePoint: chevron ? 0xF18B : 0xF21F
            size: 20
            color: !chevron ? Theme.tokens.colors.schemesPrimary
                 : parent.red ? Theme.tokens.colors.schemesError : Theme.tokens.colors.schemesOnSurfaceVariant
        }
    }
    readonly property Component checkbox: Component {
        Item {
            id: box
            implicitWidth: 20
            implicitHeight: 20
            AppCheckbox {
                anchors.centerIn: parent
                scale: Math.min(1, 20 / Math.max(1, Math.max(implicitWidth, implicitHeight)))
                value: !!box.parent && box.parent.on
                changeHandler: () => {}
            }
        }
    }
    readonly property Component radio: Component {
        Item {
            id: radio
            readonly property bool on: !!parent && parent.on
            implicitWidth: 20
            implicitHeight: 20
            Rectangle {
                objectName: "menuRadio"
                anchors.centerIn: parent
                width: 18
                height: 18
                radius: 9
                color: "transparent"
                border.width: 2
                border.color: radio.on ? Theme.tokens.colors.schemesPrimary : Theme.tokens.colors.schemesOnSurfaceVariant
                Rectangle {
                    visible: radio.on
                    anchors.centerIn: parent
                    width: 8
                    height: 8
                    radius: 4
                    color: Theme.tokens.colors.schemesPrimary
                }
            }
        }
    }
}
