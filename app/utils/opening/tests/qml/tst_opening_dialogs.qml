import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Router
import Korvella.Components
import Korvella.Opening
import Korvella.OpeningTest

Item {
    id: root
    width: 900
    height: 640

    RouterView { id: view; anchors.fill: parent; host: OpeningTest.routerHost }

    Component { id: signalSpy; SignalSpy {} }
    Component {
        id: tipsCard
        MuteMemberTipsWidget { x: 40; y: 40; width: 360 }
    }

    KorvellaTestCase {
        name: "OpeningDialogs"
        when: windowShown

        function init() {
            OpeningTest.reset()
            tryVerify(() => OpeningTest.depth() === 1, 10000)
        }
        function pick(name) {
            const page = findChild(view, "page_" + OpeningTest.topPageKey())
            return page ? findChild(page, name) : null
        }
        function shown(name) {
            tryVerify(() => OpeningTest.depth() === 2, 10000)
            tryVerify(() => pick(name) !== null && pick(name).height > 0, 10000)
            waitForRendering(view)
            return pick(name)
        }
        function save(name) {
            let saved = false
            let ok = false
            view.grabToImage(function(r) { ok = r.saveToFile(OpeningTest.path(name)); saved = true })
            tryVerify(() => saved, 10000)
            verify(ok, "saved " + name)
        }

        function test_no_permission_dialog_closes_with_its_one_button() {
            OpeningTest.showNoPermission()
            const dialog = shown("channelNoPermissionDialog")
            compare(findChild(dialog, "iconDialogTitle").text, "You do not have permission to join this channel")
            verify(!findChild(dialog, "iconDialogCancel").visible)
            save("no_permission_dialog.png")
            mouseClick(findChild(dialog, "iconDialogOk"))
            tryVerify(() => OpeningTest.depth() === 1, 10000)
        }

        function test_download_dialog_shows_both_store_codes() {
            OpeningTest.showDownload(false)
            const dialog = shown("qrDownloadDialog")
            compare(dialog.width, 600)
            compare(dialog.height, 420)
            verify(findChild(dialog, "qrDownloadHeadline").text.startsWith("Currently only supports"))
            for (const store of ["iOS", "Android"]) {
                const code = findChild(dialog, "storeQr_" + store)
                verify(code.moduleCount >= 21, store)
            }
            // Each code reads back as its store's configured address.
            const expected = { iOS: OpeningTest.appStoreUrl(), Android: OpeningTest.googlePlayUrl() }
            for (const store of ["iOS", "Android"]) {
                const file = OpeningTest.scratchPath("qr_download_code_" + store + ".png")
                let saved = false
                findChild(dialog, "storeQr_" + store).grabToImage(function(r) { saved = r.saveToFile(file) })
                tryVerify(() => saved, 10000)
                compare(OpeningTest.decodeQr(file), expected[store], store)
            }
            for (const picture of ["qrDownloadSayHello", "qrDownloadHand"])
                tryCompare(findChild(dialog, picture), "status", Image.Ready, 10000, picture)
            save("qr_download_dialog.png")
            mouseClick(findChild(dialog, "qrDownloadClose"))
            tryVerify(() => OpeningTest.depth() === 1, 10000)
        }

        function test_download_dialog_barrier_closes_it() {
            OpeningTest.showDownload(true)
            shown("qrDownloadDialog")
            mouseClick(view, 5, 5)
            tryVerify(() => OpeningTest.depth() === 1, 10000)
        }

        Component {
            id: bracketBorder
            SquareGapBorder { lineColor: "#ff0000"; gapColor: "#0000ff" }
        }
        // A border of a `size` square as painted.
        function paintedBorder(size) {
            const border = createTemporaryObject(bracketBorder, root, { width: size, height: size })
            tryVerify(() => border.available, 10000)
            waitForRendering(border)
            return grabImage(border)
        }
        function test_border_brackets_data() {
            const edges = function(size) {
                const m = size / 2, e = size - 1
                return [[m, 0], [e, m], [m, e], [0, m]]
            }
            return [
                // The corners' arms, 15 long, in the line colour; the middles of the edges in the gap colour.
                { tag: "180 arms", size: 180, points: [[1, 0], [14, 0], [0, 14], [179, 5], [165, 179], [179, 178]],
                  colour: "#ff0000" },
                { tag: "180 middles", size: 180, points: edges(180).concat([[16, 0], [0, 164]]), colour: "#0000ff" },
                // Below the gap length the gap lines run past the corners: no bracket is left.
                { tag: "120 all round", size: 120, points: edges(120).concat([[0, 0], [119, 0], [0, 119], [119, 119]]),
                  colour: "#0000ff" }
            ]
        }
        function test_border_brackets(data) {
            const image = paintedBorder(data.size)
            for (const p of data.points)
                verify(Qt.colorEqual(image.pixel(p[0], p[1]), data.colour), p + " is " + data.colour + ", not " + image.pixel(p[0], p[1]))
        }

        function test_download_dialog_default_style() {
            OpeningTest.showDownload(true)
            const dialog = shown("qrDownloadDialog")
            compare(findChild(dialog, "qrDownloadHeadline").text,
                    "Please scan the code to download and use after installation")
            save("qr_download_dialog_default.png")
        }

        function test_muted_notice_counts_down_and_closes_at_the_end() {
            OpeningTest.showMuted(3 * 3600 + 5)
            const notice = shown("mutedVoiceNotice")
            compare(findChild(notice, "muteCountdown").text, "03:00:05")
            save("muted_voice_notice.png")
            OpeningTest.advanceClock(3 * 3600)
            tryCompare(findChild(notice, "muteCountdown"), "text", "00:00:05", 10000)
            OpeningTest.advanceClock(10)
            tryVerify(() => OpeningTest.depth() === 1, 10000)
        }

        function test_muted_notice_ok_closes_it() {
            OpeningTest.showMuted(2 * 86400 + 60)
            const notice = shown("mutedVoiceNotice")
            compare(findChild(notice, "muteCountdown").text, "2:00:01:00")
            mouseClick(findChild(notice, "mutedNoticeOk"))
            tryVerify(() => OpeningTest.depth() === 1, 10000)
        }

        function test_muted_card_counts_down_and_reports_the_end_once() {
            const card = createTemporaryObject(tipsCard, root, { until: OpeningTest.clockIn(90) })
            const ends = signalSpy.createObject(card, { target: card, signalName: "ended" })
            waitForRendering(card)
            const countdown = findChild(card, "muteCountdown")
            compare(countdown.text, "00:01:30")
            compare(countdown.horizontalAlignment, Text.AlignRight)
            let shot = false
            card.grabToImage(function(r) { r.saveToFile(OpeningTest.path("muted_card.png")); shot = true })
            tryVerify(() => shot, 10000)
            OpeningTest.advanceClock(95)
            tryCompare(countdown, "text", "00:00:00", 10000)
            tryCompare(ends, "count", 1, 10000)
            compare(ends.signalArguments[0][0], false)
        }
    }
}
