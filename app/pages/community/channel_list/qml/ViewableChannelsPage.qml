// The manager's choice of the channels visitors of a public community may view: the channels that can be shown
// at all, grouped under their categories, each with a tick; the count follows the ticks, "Save" sends them.
// The desktop form: a dialog panel 480 wide and at most 660 high.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Community.ChannelList

Rectangle {
    id: page
    objectName: "viewableChannelsPage"
    property alias communityId: model.communityId
    property bool inDialog: false
    readonly property alias channels: model
    readonly property var colors: Theme.tokens.colors
    signal closeRequested()
    implicitWidth: 480
    implicitHeight: Math.min(660, content.implicitHeight)
    color: colors.background01
    border.width: inDialog ? 0 : 1
    border.color: colors.schemesOutlineVariantSubtle
    radius: 12

    function close() {
        if (inDialog) DialogHost.popRoute(page)
        else closeRequested()
    }

    ViewableChannels {
        id: model
        onSaved: page.close()
    }

    Item {
        id: content
        visible: model.present
        anchors.fill: parent
        implicitHeight: 24 + title.implicitHeight + 8 + count.implicitHeight + 16 + list.contentHeight + 16 + 40 + 24
        Text {
            id: title
            objectName: "viewableChannelsTitle"
            x: 24
            y: 24
            width: parent.width - 72
            text: Tr.viewableChannelsTitle
            font.family: Theme.controls.fontFamily
            font.pixelSize: 18
            font.weight: 600
            color: page.colors.text01
        }
        Text {
            id: count
            objectName: "viewableChannelsCount"
            x: 24
            anchors { top: title.bottom; topMargin: 8 }
            width: parent.width - 48
            wrapMode: Text.Wrap
            text: model.countLine
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            color: page.colors.text03
        }
        ListView {
            id: list
            objectName: "viewableChannelsList"
            anchors { left: parent.left; right: parent.right; top: count.bottom; bottom: buttons.top
                      topMargin: 16; bottomMargin: 16; leftMargin: 16; rightMargin: 16 }
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: model
            delegate: Loader {
                id: row
                required property string kind
                required property string channelId
                required property string name
                required property int type
                required property real flags
                required property bool ticked
                width: list.width
                sourceComponent: kind === "heading" ? heading : check
                Component {
                    id: heading
                    Text {
                        objectName: "viewableHeading_" + row.channelId
                        topPadding: 12
                        bottomPadding: 4
                        leftPadding: 8
                        text: row.name
                        elide: Text.ElideRight
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 12
                        font.weight: 600
                        color: page.colors.text04
                    }
                }
                Component {
                    id: check
                    CheckListItem {
                        objectName: "viewableChannel_" + row.channelId
                        title: row.name
                        value: row.ticked
                        changeHandler: (v) => { if (v !== row.ticked) model.toggle(row.channelId) }
                        leading: Component {
                            ChannelIcon {
                                channelId: row.channelId
                                type: row.type
                                flags: row.flags
                                size: 20
                            }
                        }
                    }
                }
            }
        }
        Row {
            id: buttons
            x: 24
            anchors { bottom: parent.bottom; bottomMargin: 24 }
            spacing: 12
            readonly property real each: (content.width - 48 - spacing) / 2
            AppOutlinedButton {
                objectName: "viewableChannelsCancel"
                width: buttons.each
                size: ButtonStyle.ButtonSize.Medium
                label: Tr.viewableChannelsCancel
                pressHandler: () => page.close()
            }
            AppFilledButton {
                objectName: "viewableChannelsSave"
                width: buttons.each
                size: ButtonStyle.ButtonSize.Medium
                label: Tr.viewableChannelsSave
                pressHandler: () => model.save()
            }
        }
    }
}
