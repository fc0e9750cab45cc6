// The shell's own screen in the router tests: a pane that counts the taps reaching it.
import QtQuick

Rectangle {
    objectName: "testShellScreen"
    color: "#dbeafe"
    property int taps: 0
    TapHandler { onTapped: parent.taps++ }
}
