// The camera scanner of QR codes: the camera picture under a sweeping line, "Photo" to read a picture instead, and
// the error view in place of the picture when the device cannot scan. Link mode hands the code to the link chain;
// result mode closes with the code's text for the page that opened it.
import QtQuick
import QtMultimedia
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Friend

Rectangle {
    id: page
    objectName: "scanQrCodePage"
    property bool returnResultByRouteInsteadOfLinkHandler: false
    readonly property alias controller: scan
    color: "black"

    function routePage() {
        for (let p = page.parent; p; p = p.parent)
            if (p.objectName && p.objectName.indexOf("page_") === 0) return p
        return null
    }

    QrScanController {
        id: scan
        resultMode: page.returnResultByRouteInsteadOfLinkHandler
        onResultReady: (text) => DialogHost.popRoute(page, text)
    }
    Component.onCompleted: {
        const p = routePage()
        if (p) scan.pageKey = p.pageKey
        scan.start()
    }
    Component.onDestruction: scan.pause()

    Connections {
        target: Qt.application
        function onStateChanged() {
            if (Qt.application.state === Qt.ApplicationActive) scan.start()
            else if (Qt.application.state === Qt.ApplicationInactive) scan.pause()
        }
    }

    VideoOutput {
        id: video
        objectName: "scanVideo"
        anchors.fill: parent
        visible: scan.errorCode === ""
        fillMode: VideoOutput.PreserveAspectCrop
        Component.onCompleted: scan.view = video
    }

    ScannerErrorWidget {
        objectName: "scannerError"
        anchors.fill: parent
        visible: scan.errorCode !== ""
        code: scan.errorCode
        message: scan.errorText
        details: scan.errorDetails
        onQuit: DialogHost.popRoute(page)
        onOpenSettings: scan.openSettings()
    }

    // The sweeping line between 200 pixels from the top and 200 from the bottom: it fades in over the first tenth
    // of each sweep and out over the last.
    Item {
        id: sweep
        anchors { fill: parent; topMargin: 200; bottomMargin: 200 }
        visible: scan.scanning
        property real progress: 0
        NumberAnimation on progress {
            from: 0; to: 1; duration: 2500; loops: Animation.Infinite
            running: scan.scanning && sweep.height > 0
        }
        Item {
            objectName: "scanLine"
            width: parent.width
            height: 101
            y: sweep.progress * sweep.height - 100
            clip: true
            opacity: Math.min(1, sweep.progress / 0.1) * Math.min(1, (1 - sweep.progress) / 0.1)
            Rectangle {
                x: 74; y: 68
                width: parent.width - 148
                height: 80
                radius: 41
                opacity: 0.45
                color: Theme.tokens.colors.primary04
            }
            Rectangle {
                x: 27; y: 100
                width: parent.width - 54
                height: 1
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: "#00ffffff" }
                    GradientStop { position: 0.5; color: "white" }
                    GradientStop { position: 1; color: "#00ffffff" }
                }
            }
        }
    }

    Item {
        id: bar
        objectName: "scanAppBar"
        width: parent.width
        height: Theme.controls.appBarToolbarHeight
        MouseArea {
            objectName: "scanBack"
            width: 48; height: parent.height
            cursorShape: Qt.PointingHandCursor
            onClicked: DialogHost.popRoute(page)
            KvlIcon { anchors.centerIn: parent; codePoint: 0xF104; size: 20; color: "white" }
        }
        Text {
            anchors.centerIn: parent
            text: Tr.scanQrCodeTitle
            font { family: Theme.controls.fontFamily; pixelSize: 16; weight: Font.DemiBold }
            color: "white"
        }
        MouseArea {
            objectName: "scanPhoto"
            anchors { right: parent.right; rightMargin: 8 }
            width: photoText.implicitWidth + 16; height: parent.height
            cursorShape: Qt.PointingHandCursor
            onClicked: scan.pickPhoto()
            Text {
                id: photoText
                anchors.centerIn: parent
                text: Tr.scanPhoto
                font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.Medium }
                color: "white"
            }
        }
    }
}
