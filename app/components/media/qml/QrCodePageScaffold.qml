// The full page around a QR code: a blurred background, a white card with the code and the logo in its centre,
// and the tiles to scan a code or save the one shown.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Rectangle {
    id: page
    objectName: "qrCodePage"
    // The encoded text; null while not yet known.
    property var codeData: null
    property string title: ""
    property Component topView: null
    property Component header: null
    property Component footer: null
    // The page without its blurred background, for comparison.
    property bool blurred: true
    readonly property Item capture: codeArea.visible ? codeArea : null

    color: Theme.tokens.colors.fill04

    BlurredBackgroundWidget {
        id: background
        objectName: "qrBackground"
        anchors.fill: parent
        visible: page.blurred
        assetPath: ":/qt-project.org/imports/Korvella/Design/assets/svg/QR Code Backgroud.svg"
        blurSigma: 100
    }

    SubtitleAppBar {
        objectName: "qrAppBar"
        width: parent.width
        title: page.title
        backgroundColor: "transparent"
        z: 1
    }

    Column {
        id: content
        anchors.centerIn: parent
        // Kept on the picture: white tiles beyond its edges would melt into the bare page.
        width: Math.min(page.width - 32, 420, page.blurred && background.aspectRatio > 0 ? page.height * background.aspectRatio - 32 : 420)
        spacing: 8

        Rectangle {
            objectName: "qrCard"
            width: parent.width
            height: cardColumn.implicitHeight + 84
            radius: 16
            color: "white"
            Column {
                id: cardColumn
                x: 16
                y: 42
                width: parent.width - 32
                Loader { objectName: "qrHeader"; width: parent.width; sourceComponent: page.header }
                Item { width: 1; height: 20 }
                Item {
                    objectName: "qrCodeBox"
                    width: parent.width
                    height: 220
                    Rectangle {
                        id: codeArea
                        objectName: "qrCapture"
                        visible: page.codeData !== null && page.codeData !== undefined
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 220
                        height: 220
                        color: "white"
                        AppQrImage {
                            objectName: "qrImage"
                            anchors.fill: parent
                            qrData: codeArea.visible ? String(page.codeData) : ""
                            size: 220
                            quietZone: 0
                            centreImageSize: Qt.size(62, 62)
                            errorLevel: 3
                            background: "white"
                        }
                        Rectangle {
                            objectName: "qrLogoTile"
                            anchors.centerIn: parent
                            width: 68
                            height: 68
                            radius: 12
                            color: Theme.tokens.colors.fill04
                            Image {
                                anchors { fill: parent; margins: 9 }
                                source: "qrc:/qt-project.org/imports/Korvella/Components/assets/svg/Logo icon.svg"
                                sourceSize: Qt.size(width * 2, height * 2)
                                fillMode: Image.PreserveAspectFit
                            }
                        }
                    }
                }
                Item { width: 1; height: 18 }
                Loader { objectName: "qrFooter"; width: parent.width; sourceComponent: page.footer }
            }
        }

        Row {
            width: parent.width
            spacing: 9
            QrPageTile {
                objectName: "qrScan"
                width: (parent.width - 9) / 2
                glyph: 0xF1A2
                label: Tr.qrScan
                onTapped: QrPageActions.scan()
            }
            QrPageTile {
                objectName: "qrSave"
                width: (parent.width - 9) / 2
                glyph: 0xF234
                label: Tr.save
                onTapped: QrPageActions.save(page.capture)
            }
        }
    }

    Loader {
        objectName: "qrTopView"
        sourceComponent: page.topView
        x: (page.width - width) / 2
        y: content.y - 39
        z: 2
    }
}
