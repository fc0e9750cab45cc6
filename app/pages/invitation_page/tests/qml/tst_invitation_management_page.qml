import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.InvitationPage
import Korvella.InvitationPageTest

Item {
    id: root
    width: 560
    height: 720

    Component {
        id: pageComponent
        InvitationManagementPage { width: root.width; height: root.height }
    }

    KorvellaTestCase {
        name: "InvitationManagementPage"
        when: windowShown

        function make(props, paused) {
            InviteTest.reset()
            InviteTest.seedCodes(paused || false)
            const p = createTemporaryObject(pageComponent, root, props)
            verify(p)
            tryVerify(() => !p.model.loading && p.model.count > 0, 10000)
            return p
        }
        function rowOf(p, code) { return findChild(p, "inviteCodeItem_" + code) }

        function test_eachRowShowsItsLimits_data() {
            return [ { tag: "no limits", code: "Open_1", deadline: "never", remaining: "Infinity", used: "invited: 12" },
                     { tag: "limited", code: "Voice2", remaining: "18 times", used: "invited: 7" } ]
        }
        function test_eachRowShowsItsLimits(data) {
            const p = make({ communityId: "50" })
            const row = rowOf(p, data.code)
            verify(row)
            if (data.deadline) compare(findChild(row, "inviteDeadline").text, data.deadline)
            else verify(findChild(row, "inviteDeadline").text !== "never")
            compare(findChild(row, "inviteRemaining").text, data.remaining)
            compare(findChild(row, "inviteUsed").text, data.used)
        }

        function test_aChannelsPageHasNoPauseSection() {
            const p = make({ communityId: "50", channelId: "51" })
            compare(p.model.count, 2)
            verify(!p.model.showPause)
            const pause = findChild(p, "invitationPauseRow")
            verify(!pause || !pause.visible)
        }

        function test_pausingDisablesTheRowsUntilTheEndPasses() {
            const p = make({ communityId: "50" })
            compare(p.model.pauseOptions.map(o => o.title), ["2 Hours", "4 Hours", "8 Hours", "12 Hours", "24 Hours"])
            p.model.choosePause(2)
            tryVerify(() => !p.model.enabled, 10000)
            compare(InviteTest.pauseBody(), '{"time":7200}')
            compare(p.model.pauseSubtitle, "Remaining time: 02:00:00")
            compare(rowOf(p, "Open_1").opacity, 0.5)
            compare(p.model.pauseOptions[0].title, "Cancel the suspended invitation")
            InviteTest.advanceClock(7201)
            tryVerify(() => p.model.enabled, 10000)
            compare(p.model.pauseSubtitle, "")
            compare(rowOf(p, "Open_1").opacity, 1)
        }

        function test_aPauseAlreadyRunningIsShownAndCanBeEnded() {
            const p = make({ communityId: "50" }, true)
            tryVerify(() => !p.model.enabled, 10000)
            verify(p.model.pauseSubtitle.startsWith("Remaining time: 0"))
            p.model.choosePause(0)
            tryVerify(() => p.model.enabled, 10000)
            compare(p.model.pauseSubtitle, "")
        }

        function test_revokingReloadsAndARefusalKeepsTheRow() {
            const p = make({ communityId: "50" })
            p.model.revoke("Open_1")
            tryVerify(() => p.model.count === 2, 10000)
            verify(!rowOf(p, "Open_1"))
            tryVerify(() => InviteTest.toasts().length === 1, 10000)
            compare(InviteTest.toasts(), ["Cancellation successful"])
            p.model.revoke("keepMe")
            tryVerify(() => InviteTest.toasts().length === 2, 10000)
            compare(InviteTest.toasts()[1], "no permission to revoke")
            compare(p.model.count, 2)
        }

        function test_zScreenshots() {
            for (const dark of [false, true]) {
                const p = make({ communityId: "50" }, dark)
                if (dark) p.Theme.mode = Theme.Dark
                let done = false
                p.grabToImage((r) => { done = r.saveToFile(InviteTest.path(dark ? "invitation_management_dark_paused.png" : "invitation_management_light.png")) })
                tryVerify(() => done, 10000)
            }
        }
    }
}
