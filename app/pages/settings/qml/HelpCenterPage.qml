// The help documents by section. On the desktop a dialog card of expandable blocks, each keeping its state
// while the page lives, whose documents open in the system browser; elsewhere a full page with a row per
// section, whose documents are listed in a sheet and open in the in-app web page.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Settings

Item {
    id: page
    objectName: "helpCenterPage"
    property bool desktop: help.desktop
    // Placed under the desktop settings page's own heading: no heading, close button or card of its own.
    property bool framed: false
    implicitWidth: 640
    implicitHeight: 680
    readonly property var colors: Theme.tokens.colors
    // The section whose documents the sheet lists.
    property var sheetDocuments: []

    HelpCenterModel { id: help }

    function showHelpCenterSheet(documents) {
        page.sheetDocuments = documents
        return DialogHost.showSheet({ child: documentSheet, backgroundColor: page.colors.background02,
                                      sheetOptions: { useMinHeight: false } })
    }

    Loader {
        anchors.fill: parent
        sourceComponent: page.desktop ? desktopLayout : mobileLayout
    }

    Component {
        id: desktopLayout
        Rectangle {
            radius: 16
            color: page.framed ? "transparent" : page.colors.background01
            // Framed, the settings page shows its own heading and closes itself.
            Loader {
                active: !page.framed
                width: parent.width
                sourceComponent: Item {
                    Text {
                        id: heading
                        objectName: "helpTitle"
                        x: 24; y: 20
                        text: Tr.meHelpCenter
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 20
                        font.weight: Font.DemiBold
                        color: page.colors.text01
                    }
                    AppTextButton {
                        objectName: "helpClose"
                        anchors { right: parent.right; rightMargin: 16; verticalCenter: heading.verticalCenter }
                        label: "✕"
                        pressHandler: () => DialogHost.popRoute(page)
                    }
                }
            }
            Flickable {
                anchors { fill: parent; topMargin: page.framed ? 0 : 72; leftMargin: page.framed ? 0 : 24
                          rightMargin: page.framed ? 0 : 24; bottomMargin: 16 }
                contentHeight: body.implicitHeight
                clip: true
                Column {
                    id: body
                    width: parent.width
                    Text {
                        objectName: "helpIntro"
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: Tr.helpLearnMore
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 14
                        color: page.colors.text02
                    }
                    Item { width: 1; height: 32 }
                    // The blocks join into one bordered list with rounded ends; a line parts each block from the next.
                    Rectangle {
                        objectName: "helpBlocks"
                        width: parent.width
                        height: blocks.height + 2
                        radius: 8
                        color: page.colors.schemesSurfaceContainerLowest
                        border.width: 1
                        border.color: page.colors.schemesOutlineVariantSubtle
                        Column {
                            id: blocks
                            x: 1; y: 1
                            width: parent.width - 2
                            Repeater {
                                model: help.sections
                                delegate: Rectangle {
                                    id: block
                                    required property var modelData
                                    required property int index
                                    readonly property bool last: index === help.sections.length - 1
                                    readonly property bool open: help.expanded[index] === true
                                    objectName: "helpBlock" + index
                                    width: blocks.width
                                    height: header.height + (open ? docs.height : 0)
                                    clip: true
                                    color: "transparent"
                                    Rectangle {
                                        visible: !block.last
                                        y: parent.height - 1
                                        width: parent.width
                                        height: 1
                                        color: page.colors.schemesOutlineVariantSubtle
                                    }

                                    Item {
                                        id: header
                                        objectName: "helpBlockHeader"
                                        width: parent.width
                                        height: 48
                                        KvlIcon {
                                            id: chevron
                                            x: 16
                                            anchors.verticalCenter: parent.verticalCenter
                                            codePoint: block.open ? 0xF28F : 0xF1DC
                                            size: 16
                                            color: page.colors.text02
                                        }
                                        Text {
                                            anchors { left: chevron.right; leftMargin: 8; right: parent.right; rightMargin: 16
                                                      verticalCenter: parent.verticalCenter }
                                            text: block.modelData.name
                                            elide: Text.ElideRight
                                            font.family: Theme.controls.fontFamily
                                            font.pixelSize: 14
                                            font.weight: Font.DemiBold
                                            color: page.colors.text01
                                        }
                                        TapHandler { onTapped: help.toggle(block.index) }
                                        HoverHandler { cursorShape: Qt.PointingHandCursor }
                                    }
                                    Column {
                                        id: docs
                                        y: header.height
                                        width: parent.width
                                        visible: block.open
                                        // A closed block builds no rows: the page's first frame paid for every
                                        // hidden document.
                                        Repeater {
                                            model: block.open ? block.modelData.documents : []
                                            ListItemWithChevron {
                                                required property var modelData
                                                objectName: "helpDocument"
                                                width: docs.width
                                                title: modelData.title
                                                tapHandler: () => help.openDocument(modelData.url)
                                            }
                                        }
                                        Item { width: 1; height: 4 }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: mobileLayout
        SettingsScaffold {
            title: Tr.meHelpCenter
            Text {
                objectName: "helpIntro"
                width: parent.width
                wrapMode: Text.Wrap
                text: Tr.helpLearnMore
                font.family: Theme.controls.fontFamily
                font.pixelSize: 14
                color: page.colors.text02
            }
            Column {
                width: parent.width
                spacing: 12
                Repeater {
                    model: help.sections
                    FormSection {
                        required property var modelData
                        width: parent.width
                        desktop: false
                        verticalPadding: false
                        ListItemWithChevron {
                            objectName: "helpSectionRow"
                            title: modelData.name
                            tapHandler: () => page.showHelpCenterSheet(modelData.documents)
                        }
                    }
                }
            }
        }
    }

    Component {
        id: documentSheet
        Column {
            id: sheet
            objectName: "helpDocumentSheet"
            bottomPadding: 24
            Text {
                objectName: "helpSheetHeading"
                x: 16
                topPadding: 16
                bottomPadding: 16
                text: Tr.helpCatalogName
                font.family: Theme.controls.fontFamily
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: page.colors.text01
            }
            FormSection {
                x: 16
                width: sheet.width - 32
                desktop: false
                verticalPadding: false
                Repeater {
                    model: page.sheetDocuments
                    ListItemWithChevron {
                        required property var modelData
                        objectName: "helpSheetDocument"
                        title: modelData.title
                        // An empty address leaves the sheet open; otherwise it closes before the page opens.
                        tapHandler: () => {
                            if (modelData.url === "") return
                            const model = help, title = modelData.title, url = modelData.url
                            DialogHost.popRoute(sheet)
                            model.openInApp(title, url)
                        }
                    }
                }
            }
        }
    }
}
