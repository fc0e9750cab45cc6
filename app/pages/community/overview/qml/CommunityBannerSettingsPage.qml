// "Community Banner": the default banner or a custom picture cropped to 2:1. Only the custom-banner bit of
// the flags moves; a picked picture is uploaded on "Save" even while the default stays chosen.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.CommunityOverview

Rectangle {
    id: page
    objectName: "communityBannerSettingsPage"
    property string communityId: ""
    readonly property alias model: banner
    property real initialFlags: 0
    property real flags: 0
    readonly property bool custom: banner.bannerFlags(flags, true) === flags
    readonly property var patch: { banner.pickedPicture; return banner.bannerPatch(initialFlags, flags) }
    readonly property bool dirty: Object.keys(patch).length > 0
    color: Theme.tokens.colors.background02

    signal closeRequested()
    function close() { if (!DialogHost.popRoute(page)) page.closeRequested() }

    Component.onCompleted: {
        if (communityId.length > 0) banner.communityId = communityId
        else banner.openLocation()
        // Taken once: the page does not follow later changes of the record.
        initialFlags = banner.flags
        flags = banner.flags
    }

    CommunityOverviewForm {
        id: banner
        onSaved: page.close()
    }

    SubtitleAppBar {
        id: bar
        objectName: "bannerAppBar"
        width: parent.width
        title: Tr.coBanner
        subtitle: banner.name
        backgroundColor: "transparent"
        leading: Component { ConditionalBackButton { unchanged: !page.dirty } }
        actions: [AppBarAction { custom: Component { AppTextButton {
            objectName: "bannerSave"
            label: Tr.coSave
            enabled: page.dirty && !banner.busy
            pressHandler: () => banner.save(page.patch, true)
        } } }]
    }
    Flickable {
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        contentHeight: body.implicitHeight + 24
        clip: true
        Column {
            id: body
            width: parent.width
            Item {
                objectName: "bannerTip"
                width: parent.width
                height: tip.implicitHeight + 16
                Rectangle { anchors.fill: parent; color: Theme.tokens.colors.orangeSecondary; opacity: 0.12 }
                Text {
                    id: tip
                    x: 16; y: 8
                    width: parent.width - 32
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: Tr.coBannerTip
                    font { family: Theme.controls.fontFamily; pixelSize: 13 }
                    color: Theme.tokens.colors.orangeSecondary
                }
            }
            Text {
                x: 16
                topPadding: 16
                text: Tr.coChooseBanner
                font { family: Theme.controls.fontFamily; pixelSize: 16; weight: Font.Medium }
                color: Theme.tokens.colors.text01
            }
            Item { width: 1; height: 8 }
            Rectangle {
                x: 16
                // A wide window would draw the banners larger than they are ever shown.
                width: Math.min(parent.width - 32, 560)
                height: choices.implicitHeight + 32
                radius: 8
                color: Theme.tokens.colors.fill04
                Column {
                    id: choices
                    x: 16; y: 16
                    width: parent.width - 32
                    spacing: 8
                    BannerOption {
                        objectName: "defaultBannerOption"
                        label: Tr.coDefaultBanner
                        selected: !page.custom
                        onChosen: page.flags = banner.bannerFlags(page.flags, false)
                        CommunityBanner { width: choices.width }
                    }
                    Item { width: 1; height: 16 }
                    BannerOption {
                        objectName: "customBannerOption"
                        label: Tr.coCustomBanner
                        selected: page.custom
                        onChosen: page.flags = banner.bannerFlags(page.flags, true)
                        Item {
                            width: choices.width
                            height: width / 2
                            AppImage {
                                objectName: "customBannerPicture"
                                anchors.fill: parent
                                url: banner.pickedPicture.length > 0 ? "file://" + banner.pickedPicture
                                                                     : Identity.bannerAddress(4, banner.bannerImage)
                            }
                            Rectangle {
                                anchors { top: parent.top; right: parent.right; topMargin: 12; rightMargin: 12 }
                                width: chip.implicitWidth + 20
                                height: 28
                                radius: 14
                                color: page.custom ? Theme.tokens.colors.primary03 : Theme.tokens.colors.primary04
                                Row {
                                    id: chip
                                    anchors.centerIn: parent
                                    spacing: 4
                                    KvlIcon { codePoint: 61867; size: 14; color: "white" }
                                    Text {
                                        text: Tr.coChangeImage
                                        font { family: Theme.controls.fontFamily; pixelSize: 12 }
                                        color: "white"
                                    }
                                }
                            }
                            MouseArea {
                                objectName: "pickBanner"
                                anchors.fill: parent
                                onClicked: banner.pickPicture(true)
                            }
                        }
                    }
                }
            }
        }
    }

    // A choice: its header with the radio, its picture, and a grey veil while not chosen.
    component BannerOption: Column {
        id: option
        property string label
        property bool selected
        default property alias picture: frame.data
        signal chosen()
        width: choices.width
        spacing: 8
        Item {
            width: parent.width
            height: 24
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: option.label
                font { family: Theme.controls.fontFamily; pixelSize: 14 }
                color: Theme.tokens.colors.text01
            }
            Rectangle {
                objectName: "radio"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                width: 20; height: 20; radius: 10
                color: "transparent"
                border { width: option.selected ? 6 : 1.5
                         color: option.selected ? Theme.tokens.colors.primary01 : Theme.tokens.colors.border05 }
            }
            MouseArea { anchors.fill: parent; onClicked: option.chosen() }
        }
        Item {
            id: frame
            width: parent.width
            height: childrenRect.height
            layer.enabled: true
            Rectangle {
                z: 2
                anchors.fill: parent
                visible: !option.selected
                color: "#80808080"
            }
            MouseArea {
                z: -1
                anchors.fill: parent
                onClicked: option.chosen()
            }
        }
    }
}
