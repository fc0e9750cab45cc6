// Which version runs, whether a newer one is offered, and the service's four documents. On the desktop a
// dialog card with the explanatory text and the document links; elsewhere a full page with the logo and the
// version row. Holding the title (desktop) or the logo for five seconds opens the debug page.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Settings

Rectangle {
    id: page
    objectName: "aboutUsPage"
    property bool desktop: about.desktop
    // Placed under the desktop settings page's own heading: no heading, close button or card of its own.
    property bool framed: false
    implicitWidth: 640
    implicitHeight: 520
    radius: desktop && !framed ? 16 : 0
    color: framed ? "transparent" : desktop ? Theme.tokens.colors.background01 : Theme.tokens.colors.background02

    AboutUsModel { id: about }
    Component.onCompleted: Qt.callLater(about.start)

    Loader {
        anchors.fill: parent
        sourceComponent: page.desktop ? desktopLayout : mobileLayout
    }

    component DocumentRows: FormSection {
        id: docs
        property bool withVersion: false
        Repeater {
            model: about.documents
            ListItemWithChevron {
                required property var modelData
                objectName: "aboutDocument"
                title: modelData.title
                tapHandler: () => about.openDocument(modelData.url)
            }
        }
        ListItemWithChevron {
            objectName: "aboutVersionRow"
            visible: docs.withVersion
            title: Tr.aboutVersionInformation
            trailingText: about.versionTrailing
            showDot: about.updateOffered
            tapHandler: () => about.tapVersion()
        }
    }

    Component {
        id: desktopLayout
        Item {
            DebugLongPressButton {
                id: heading
                visible: !page.framed
                x: 24; y: 20
                Text {
                    objectName: "aboutTitle"
                    text: Tr.meAboutUs
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 20
                    font.weight: Font.DemiBold
                    color: Theme.tokens.colors.text01
                }
            }
            AppTextButton {
                objectName: "aboutClose"
                visible: !page.framed
                anchors { right: parent.right; rightMargin: 16; verticalCenter: heading.verticalCenter }
                label: "✕"
                pressHandler: () => DialogHost.popRoute(page)
            }
            Text {
                id: intro
                objectName: "aboutIntro"
                anchors { left: parent.left; right: parent.right; leftMargin: page.framed ? 0 : 24
                          rightMargin: page.framed ? 0 : 24 }
                y: page.framed ? 0 : 72
                wrapMode: Text.Wrap
                text: Tr.aboutLearnMore
                font.family: Theme.controls.fontFamily
                font.pixelSize: 14
                color: Theme.tokens.colors.text02
            }
            DocumentRows {
                anchors { left: parent.left; right: parent.right; leftMargin: intro.anchors.leftMargin
                          rightMargin: intro.anchors.rightMargin }
                y: intro.y + intro.height + 32 - 16
                verticalPadding: true
            }
        }
    }

    Component {
        id: mobileLayout
        Item {
            BlurredBackgroundWidget {
                objectName: "aboutBackground"
                width: parent.width
                height: width
                assetPath: ":/qt-project.org/imports/Korvella/Settings/assets/svg/blurred_background.svg"
                blurSigma: 100
            }
            AppTextButton {
                id: back
                objectName: "backButton"
                y: 44
                width: Theme.controls.appBarLeadingWidth
                label: "‹"
                pressHandler: () => DialogHost.popRoute(page)
            }
            Column {
                anchors { top: back.bottom; left: parent.left; right: parent.right; topMargin: 16 }
                spacing: 4
                DebugLongPressButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    Rectangle {
                        objectName: "aboutLogo"
                        width: 98; height: 98; radius: 18
                        color: "white"
                        Image {
                            anchors { fill: parent; margins: 8 }
                            source: "qrc:/qt-project.org/imports/Korvella/Components/assets/svg/Logo icon.svg"
                            sourceSize: Qt.size(82, 82)
                            fillMode: Image.PreserveAspectFit
                        }
                    }
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    topPadding: 12
                    text: "Korvella"
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 24
                    font.weight: Font.DemiBold
                    color: Theme.tokens.colors.text01
                }
                Text {
                    objectName: "aboutVersionText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: about.versionText
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 12
                    color: Theme.tokens.colors.text02
                }
                DocumentRows {
                    x: 16
                    width: parent.width - 32
                    withVersion: true
                }
            }
        }
    }
}
