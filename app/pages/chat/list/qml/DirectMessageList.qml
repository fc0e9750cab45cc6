// The user's conversations, most relevant first. The view scrolls the selected conversation into view when it
// first shows, when the order changes and when the selection changes.
import QtQuick
import QtQuick.Controls.Basic as Basic
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Chat.List

Item {
    id: root
    property real avatarSize: 36
    // Placed above the rows, one after another.
    property Component headerViews: null
    // Shown instead of the rows when there is no conversation.
    property Component emptyView: desktopLayout ? defaultEmpty : touchEmpty
    readonly property alias controller: controller
    readonly property alias listView: list
    // The desktop pane's form; the touch form has taller rows, hairline separators and long-press sheets.
    property bool desktopLayout: true
    readonly property real itemHeight: desktopLayout ? 54 : 72
    readonly property real separatorHeight: desktopLayout ? 4 : 0.5

    DirectMessageListController {
        id: controller
        onScrollRequested: Qt.callLater(root.doScroll)
    }

    ListView {
        id: list
        objectName: "dmListView"
        anchors.fill: parent
        clip: true
        model: controller.model
        spacing: root.separatorHeight
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds
        header: Column {
            id: headerColumn
            width: list.width
            Loader {
                width: parent.width
                sourceComponent: root.headerViews
            }
            // The touch form's search entry: it takes no input, a tap opens the conversation search. Desktop lists
            // make none.
            Loader {
                active: !root.desktopLayout
                visible: active && controller.count > 0
                width: parent.width
                height: visible ? 52 : 0
                sourceComponent: Item {
                    Rectangle {
                        objectName: "dmSearchEntry"
                        anchors { fill: parent; leftMargin: 16; rightMargin: 16; topMargin: 8; bottomMargin: 8 }
                        radius: 8
                        color: Theme.tokens.colors.fill02
                        Text {
                            x: 12
                            anchors.verticalCenter: parent.verticalCenter
                            text: Tr.dmListSearch
                            font.family: Theme.controls.fontFamily
                            font.pixelSize: 14
                            color: Theme.tokens.colors.text04
                        }
                        HoverHandler { cursorShape: Qt.PointingHandCursor }
                        TapHandler { onTapped: controller.openSearch() }
                    }
                }
            }
            Loader {
                objectName: "dmEmptyLoader"
                width: parent.width
                active: controller.count === 0
                height: active ? Math.max(item ? item.implicitHeight : 0, list.height - y) : 0
                sourceComponent: root.emptyView
            }
        }
        delegate: DmListRow { style: rowStyle }
        Basic.ScrollBar.vertical: KvlScrollBar {}
    }

    DmRowStyle {
        id: rowStyle
        list: controller
        parts: rowParts
        colors: Theme.tokens.colors
        fontFamily: Theme.controls.fontFamily
        avatarSize: root.avatarSize
        desktop: root.desktopLayout
        itemHeight: root.itemHeight
        rowWidth: root.width
    }

    // The pieces of the rows, made once for the whole list; a row makes one as its child only while it shows it,
    // and the piece reads the row (its parent).
    QtObject {
        id: rowParts
        readonly property var colors: Theme.tokens.colors
        readonly property string fontFamily: Theme.controls.fontFamily
        // A line with its marks, for the rows that show any.
        readonly property Component titleLine: Component {
            Row {
                id: titleRow
                readonly property Item row: parent
                spacing: 4
                Loader {
                    id: lock
                    anchors.verticalCenter: parent.verticalCenter
                    active: titleRow.row?.kind === "crypto" || titleRow.row?.anonymous === true
                    sourceComponent: rowParts.lock
                }
                Text {
                    objectName: "dmTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, titleRow.width - (titleRow.row?.timeWidth ?? 0) - 8
                                    - (pin.item ? pin.width + titleRow.spacing : 0)
                                    - (official.item ? official.width + titleRow.spacing : 0)
                                    - (lock.item ? lock.width + titleRow.spacing : 0))
                    text: titleRow.row?.title ?? ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: rowParts.colors.text01
                }
                Loader {
                    id: official
                    anchors.verticalCenter: parent.verticalCenter
                    active: titleRow.row?.kind === "systemMessage"
                    sourceComponent: rowParts.official
                }
                Loader {
                    id: pin
                    anchors.verticalCenter: parent.verticalCenter
                    active: titleRow.row?.favorited === true
                    sourceComponent: rowParts.pin
                }
            }
        }
        readonly property Component subtitleLine: Component {
            Row {
                id: subtitleRow
                readonly property Item row: parent
                spacing: 4
                Loader {
                    active: subtitleRow.row?.isDraft === true
                    sourceComponent: rowParts.draft
                }
                Loader {
                    anchors.verticalCenter: parent.verticalCenter
                    active: subtitleRow.row?.status === "failed"
                    sourceComponent: rowParts.failed
                }
                Loader {
                    anchors.verticalCenter: parent.verticalCenter
                    active: subtitleRow.row?.status === "sending"
                    sourceComponent: rowParts.sending
                }
                Text {
                    objectName: "dmPreview"
                    visible: subtitleRow.row?.hasPreview === true
                    // Without a call icon after it the text can take the rest of the line: one layout, not two.
                    width: callIcon.item ? Math.min(implicitWidth, subtitleRow.width - x - callIcon.width
                                                                   - subtitleRow.spacing)
                                         : subtitleRow.width - x
                    text: subtitleRow.row?.preview ?? ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 12
                    color: rowParts.colors.text03
                }
                Loader {
                    id: callIcon
                    // 8 after the text, counting the line's spacing; read by the shared icon.
                    readonly property real padding: subtitleRow.row?.hasPreview === true ? 8 - subtitleRow.spacing : 0
                    anchors.verticalCenter: parent.verticalCenter
                    active: subtitleRow.row?.phone === true
                    sourceComponent: rowParts.call
                }
            }
        }
        readonly property Component lock: Component {
            KvlIcon { codePoint: 0xF15D; size: 16; color: rowParts.colors.schemesOnSurface }
        }
        readonly property Component official: Component {
            Rectangle {
                width: officialText.implicitWidth + 8
                height: 16
                radius: 15
                color: rowParts.colors.primary14
                Text {
                    id: officialText
                    anchors.centerIn: parent
                    text: Tr.dmListOfficial
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 12
                    font.weight: Font.Medium
                    color: rowParts.colors.primary01
                }
            }
        }
        readonly property Component pin: Component {
            Rectangle {
                objectName: "dmPin"
                width: 10
                height: 10
                radius: 5
                color: rowParts.colors.extendedColorsCommonColorsCommonYellow
                Rectangle { anchors.horizontalCenter: parent.horizontalCenter; y: 9; width: 2; height: 5; color: parent.color }
            }
        }
        readonly property Component draft: Component {
            Text {
                objectName: "dmDraftMarker"
                text: "[" + Tr.dmListDraft + "]"
                font.family: Theme.controls.fontFamily
                font.pixelSize: 12
                color: rowParts.colors.schemesError
            }
        }
        readonly property Component failed: Component {
            KvlIcon { objectName: "dmFailedIcon"; codePoint: 0xF224; size: 16; color: rowParts.colors.schemesError }
        }
        readonly property Component sending: Component {
            Rectangle {
                objectName: "dmSendingIcon"
                width: 12
                height: 12
                radius: 6
                color: "transparent"
                border.width: 1.5
                border.color: rowParts.colors.schemesOnSurfaceVariant
                opacity: 0.4
                Rectangle { x: 5; y: 2.5; width: 1.5; height: 4; color: parent.border.color }
            }
        }
        readonly property Component call: Component {
            KvlIcon {
                objectName: "dmCallIcon"
                leftPadding: parent ? parent.padding : 0
                codePoint: 0xF19D
                size: 16
                color: rowParts.colors.schemesOnSurface
                opacity: 0.6
            }
        }
        readonly property Component groupIcon: Component {
            Avatar {
                id: group
                objectName: "dmGroupIcon"
                readonly property Item from: parent
                url: from ? from.avatar : ""
                size: from ? from.avatarSize : 36
                radius: 8
                Text {
                    anchors.centerIn: parent
                    visible: group.url === ""
                    text: group.from && group.from.title.length > 0 ? group.from.title.charAt(0).toUpperCase() : "#"
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: group.size / 2.4
                    font.weight: Font.DemiBold
                    color: rowParts.colors.text03
                }
            }
        }
        readonly property Component serviceIcon: Component {
            Rectangle {
                id: service
                objectName: "dmServiceIcon"
                readonly property Item from: parent
                width: from ? from.avatarSize : 36
                height: width
                radius: width / 2
                color: rowParts.colors.primary01
                KvlIcon {
                    anchors.centerIn: parent
                    codePoint: service.from ? service.from.serviceGlyph : 0
                    size: Math.round(service.width * 0.55)
                    color: "white"
                }
            }
        }
        // The touch form's divider, 72 in from the left.
        readonly property Component divider: Component {
            Rectangle { color: Theme.tokens.colors.line03 }
        }
        readonly property Component userAvatar: Component {
            DmRowAvatar {
                readonly property Item from: parent
                userId: from ? from.userId : ""
                size: from ? from.avatarSize : 36
            }
        }
    }

    // The empty views load their types only when a list is empty.
    Component {
        id: defaultEmpty
        Loader { source: "DmListEmptyDesktop.qml" }
    }
    Component {
        id: touchEmpty
        Loader {
            source: "DmListEmptyTouch.qml"
            onLoaded: item.create = () => controller.openFriends()
        }
    }

    // The height above the first row, measured (header views and list spacing).
    function firstRowOffset() {
        return list.headerItem ? list.headerItem.height : 0
    }
    function doScroll() {
        if (!root.visible || controller.selectedId === "")
            return
        const minY = list.originY
        const maxY = Math.max(minY, list.originY + list.contentHeight - list.height)
        const target = controller.scrollTarget(firstRowOffset(), itemHeight, separatorHeight,
                                               list.contentY - list.originY, list.height, 0, maxY - minY)
        if (target !== undefined)
            list.contentY = target + list.originY
    }
    Component.onCompleted: Qt.callLater(doScroll)
}
