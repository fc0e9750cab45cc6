import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.CommunitySettings
import Korvella.CommunitySettingsTest

Item {
    id: root
    width: 420
    height: 1180

    Component {
        id: pageComponent
        CommunitySettingsPage { width: root.width; height: root.height }
    }
    Component {
        id: shortPageComponent
        CommunitySettingsPage { width: root.width; height: 400 }
    }

    KorvellaTestCase {
        name: "CommunitySettingsPage"
        when: windowShown

        function find(item, name) {
            if (!item) return null
            if (item.objectName === name) return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const f = find(kids[i], name)
                if (f) return f
            }
            return null
        }

        function make(communityId) {
            const p = createTemporaryObject(pageComponent, root, { communityId: communityId })
            verify(p)
            return p
        }

        function rowKeys(p) {
            return p.model.overviewRows.map(r => r.key).concat(p.model.memberRows.map(r => r.key))
        }

        function shoot(p, name) {
            verify(p.grabToImage((r) => r.saveToFile(CommunitySettingsTest.path(name))))
            wait(50)
        }

        function test_rowsFollowTheUsersBits_data() {
            return [
                { tag: "owner", community: "own", edit: true,
                  keys: ["overview", "openSettings", "channelSettings", "appIntegration", "emojiManagement", "claimRoles",
                         "managementLog", "badges", "members", "roles", "invitations", "bannedList"] },
                { tag: "manageCommunity only", community: "mc", edit: true,
                  keys: ["overview", "openSettings", "channelSettings", "claimRoles", "managementLog", "badges",
                         "members", "bannedList"] },
                { tag: "plain member", community: "m", edit: false,
                  keys: ["openSettings", "channelSettings", "members", "bannedList"] },
            ]
        }
        function test_rowsFollowTheUsersBits(data) {
            const p = make(data.community)
            tryVerify(() => p.model.found, 10000)
            compare(rowKeys(p), data.keys)
            tryCompare(find(p, "communityIconEditBadge"), "visible", data.edit, 10000)
            compare(find(p, "communityIconTap").enabled, data.edit)
            tryVerify(() => find(p, "hubRow_members") !== null, 10000)
        }

        function test_aRowPushesItsRoute() {
            CommunitySettingsTest.go("/friend")
            const p = make("own")
            tryVerify(() => find(p, "hubRow_roles") !== null, 10000)
            const row = find(p, "hubRow_roles")
            tryVerify(() => row.height > 0 && row.mapToItem(root, 0, 0).y > 0, 10000)
            wait(50)
            mouseClick(row)

            tryVerify(() => CommunitySettingsTest.location().indexOf("roles") >= 0, 10000)
            verify(CommunitySettingsTest.location().indexOf("community-id=own") >= 0)
            compare(p.model.openRow("nothing"), false)
        }

        // On a window shorter than the hub a finger drag brings the last row on screen, where a tap opens it.
        function test_aDragBringsTheLowestRowOnScreen() {
            CommunitySettingsTest.go("/friend")
            const p = createTemporaryObject(shortPageComponent, root, { communityId: "own" })
            tryVerify(() => find(p, "hubRow_bannedList") !== null, 10000)
            const flick = find(p, "communitySettingsScroll")
            const row = find(p, "hubRow_bannedList")
            const onScreen = () => {
                const y = row.mapToItem(flick, 0, 0).y
                return y >= 0 && y + row.height <= flick.height
            }
            tryVerify(() => row.height > 0 && flick.contentHeight > flick.height, 10000)
            verify(!onScreen())
            for (let i = 0; i < 10 && !onScreen(); ++i) {
                mouseDrag(flick, flick.width / 2, flick.height * 3 / 4, 0, -flick.height / 2, Qt.LeftButton,
                          Qt.NoModifier, 20)
                tryVerify(() => !flick.moving, 10000)
            }
            verify(onScreen(), "the last row scrolled into the list")
            mouseClick(row)
            tryVerify(() => CommunitySettingsTest.location().indexOf("/community-bans-page") >= 0, 10000)
        }

        function test_anAbsentCommunityShowsNothing() {
            const p = make("gone")
            verify(!p.model.found)
            compare(rowKeys(p).length, 0)
            verify(!find(p, "communitySettingsAppBar").visible)
        }

        function test_screenshots() {
            const owner = make("own")
            tryVerify(() => find(owner, "hubRow_bannedList") !== null, 10000)
            wait(100)
            shoot(owner, "community_settings_owner_light.png")
            owner.Theme.mode = Theme.Dark
            wait(100)
            shoot(owner, "community_settings_owner_dark.png")
            const member = make("m")
            tryVerify(() => find(member, "hubRow_bannedList") !== null, 10000)
            wait(100)
            shoot(member, "community_settings_member_light.png")
        }
    }
}
