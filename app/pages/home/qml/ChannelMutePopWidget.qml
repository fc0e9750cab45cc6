// The bell of a channel header: mutes the channel for a while or until turned back on, and chooses which of its
// messages notify. The bell shows the muted glyph while the channel's own mute holds or its level is "Nothing".
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Home.Components

Item {
    id: root
    objectName: "channelMutePopWidget"
    property string channelId
    property string communityId
    readonly property alias muteState: mute
    readonly property alias menu: menu

    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight

    ChannelMuteState {
        id: mute
        channelId: root.channelId
        communityId: root.communityId
    }

    function entries() {
        const nested = []
        if (mute.channelMuted)
            nested.push({ key: "unmute", label: Tr.muteUnmute, dangerous: true, onTap: () => mute.unmute() })
        const options = mute.options()
        for (let i = 0; i < options.length; ++i) {
            const seconds = options[i].seconds
            nested.push({ key: "mute_" + seconds, label: options[i].label,
                          trailing: { kind: "check", value: mute.channelMuted && mute.mutedSeconds === seconds },
                          onTap: () => mute.mute(seconds) })
        }
        // The second line is a row of its own, so that it wraps instead of being cut.
        const out = [{ key: "muteChannel", label: Tr.muteTheChannel, children: nested, width: 220 },
                     { key: "muteNote", builder: muteNote }]
        for (const level of [0, 1, 2])
            out.push({ key: "level_" + level, label: mute.levelName(level), enabled: !mute.anyMuted, closeOnTap: false,
                       trailing: { kind: "radio", value: mute.level === level }, onTap: () => mute.setLevel(level) })
        out.push({ isDivider: true })
        out.push({ key: "levelDefault", label: Tr.notifyCommunityDefault, enabled: !mute.anyMuted, closeOnTap: false,
                   trailing: { kind: "radio", value: mute.level === -1 }, onTap: () => mute.setLevel(-1) })
        return out
    }

    Component {
        id: muteNote
        Item {
            property var closeMenu
            implicitHeight: note.implicitHeight + 6
            Text {
                id: note
                objectName: "muteNote"
                // The same text without markup, for reading back.
                readonly property string plainText: mute.mutedForever ? Tr.muteUntilTurnedOn
                                                   : mute.channelMuted ? Tr.muteChannelUntil(mute.endTimeText)
                                                   : Tr.muteExplain
                x: 16
                width: parent.width - 32
                text: {
                    if (!mute.channelMuted || mute.mutedForever) return plainText
                    // Only the end time is highlighted; the catalogue text around it stays plain.
                    const marker = "\u0001"
                    const parts = Tr.muteChannelUntil(marker).split(marker)
                    const esc = (t) => t.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
                    return esc(parts[0]) + "<font color=\"" + Theme.tokens.colors.primary03 + "\">"
                           + esc(mute.endTimeText) + "</font>" + esc(parts.length > 1 ? parts[1] : "")
                }
                textFormat: mute.channelMuted && !mute.mutedForever ? Text.StyledText : Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: mute.mutedForever ? 2 : 3
                elide: Text.ElideRight
                font.family: Theme.controls.fontFamily
                font.pixelSize: 12
                lineHeight: 1.33
                color: Theme.tokens.colors.text04
            }
        }
    }

    KvlTooltip {
        message: Tr.channelMenuNotificationSettings
        direction: KvlTooltip.Down
        AppContextMenu {
            id: menu
            objectName: "channelMuteMenu"
            direction: 4  // below, opening to the left
            menuWidth: 280
            items: root.entries()
            AppIconButton3 {
                id: button
                objectName: "muteButton"
                size: ButtonStyle.ButtonSize.Small
                glyph: mute.icon
                pressHandler: () => menu.toggle()
            }
        }
    }
}
