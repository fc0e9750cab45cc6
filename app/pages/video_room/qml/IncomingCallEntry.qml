// The prompt's one entry above every page: the centred dialog on the desktop, the banner elsewhere.
import QtQuick

Item {
    id: entry
    objectName: "incomingCallEntry"
    property QtObject prompt
    anchors.fill: parent
    z: 900000

    Loader {
        anchors.fill: parent
        sourceComponent: entry.prompt && entry.prompt.desktop ? dialog : banner
    }
    Component { id: dialog; DesktopIncomingCallDialog { prompt: entry.prompt } }
    Component { id: banner; CallOverlay { prompt: entry.prompt } }
}
