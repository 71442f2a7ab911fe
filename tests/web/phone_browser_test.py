#!/usr/bin/python3
# The browser build in headless Chromium as a phone (390 x 844 CSS pixels at a device pixel ratio of
# 2, touch): the page loads and fills the screen, a touch starts the run, a drag steers the runner
# (its place read from the page's pixels), a screenshot shows the track, and the coins of the save
# survive a reload through IndexedDB. Needs scripts/web.sh --build-only first; run by scripts/web_test.sh.
import json
import os
import subprocess
import sys
import tempfile
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SITE = os.path.join(ROOT, 'build', 'web', 'app')
PORT = int(os.environ.get('LONGSTRIDE_WEB_PORT', '8765'))
SHOTS = os.environ.get('LONGSTRIDE_WEB_SHOTS', tempfile.mkdtemp(prefix='longstride-web-'))
DATA = '/home/web_user/.local/share/longstride'
WIDTH, HEIGHT = 390, 844


def track_right_edge(png_path):
    """How far right (0..1 of the width) of the middle the track ends (its pink border, or the sky
    beyond it), in a row near the runner: the camera follows the runner, so steering right brings
    the end of the track in towards the middle."""
    from PIL import Image  # python3-pil
    image = Image.open(png_path).convert('RGB')
    w, h = image.size
    pixels = image.load()
    y = int(h * 0.70)
    for x in range(w // 2, w):
        r, g, b = pixels[x, y]
        pink, sky = r > 200 and g < 150 and b > 110 and r - g > 80, b > 220 and r < 180
        if pink or sky:
            return x / w
    return None


def runner_shown(png_path):
    """The runner's orange shirt is in the lower half of the screenshot."""
    from PIL import Image
    image = Image.open(png_path).convert('RGB').resize((195, 422))
    shirt = [p for p in list(image.getdata())[422 * 195 // 2:] if p[0] > 200 and 90 < p[1] < 170 and p[2] < 80]
    return len(shirt) > 10


class PhoneBrowserTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not os.path.exists(os.path.join(SITE, 'longstride.html')):
            raise unittest.SkipTest('no browser build: run scripts/web.sh --build-only')
        cls.server = subprocess.Popen(
            [sys.executable, '-m', 'http.server', str(PORT), '--bind', '127.0.0.1', '--directory', SITE],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(0.5)
        options = webdriver.ChromeOptions()
        options.binary_location = '/usr/bin/chromium'
        for argument in ['--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                         '--ignore-gpu-blocklist', '--user-data-dir=' + tempfile.mkdtemp(prefix='longstride-chromium-')]:
            options.add_argument(argument)
        options.add_experimental_option('mobileEmulation', {
            'deviceMetrics': {'width': WIDTH, 'height': HEIGHT, 'pixelRatio': 2, 'touch': True},
            'userAgent': 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 Mobile Safari/537.36'})
        options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
        cls.driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.kill()

    def load(self):
        self.driver.get('http://127.0.0.1:%d/longstride.html' % PORT)
        for _ in range(240):
            if self.driver.execute_script('return !!(window.Module && Module.ready)'):
                break
            time.sleep(0.25)
        else:
            self.fail('the page did not finish loading')
        time.sleep(2)  # the main scene's first frames

    def saved(self):
        text = self.driver.execute_script(
            'try { return new TextDecoder().decode(FS.readFile(arguments[0])); } catch (e) { return null; }',
            DATA + '/prefs.json')
        return json.loads(text) if text else None

    def coins(self):
        prefs = self.saved()
        return json.loads(prefs['Data'])['Game']['Coins']['Value'] if prefs and 'Data' in prefs else None

    def touch(self, kind, x, y):
        points = [] if kind == 'touchEnd' else [{'x': x, 'y': y, 'id': 1}]
        self.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': kind, 'touchPoints': points})

    def shot(self, name):
        path = os.path.join(SHOTS, name)
        self.driver.save_screenshot(path)
        return path

    def test_a_phone_plays_steers_and_keeps_its_coins(self):
        self.load()
        canvas = self.driver.execute_script(
            'var c = document.getElementById("canvas"), r = c.getBoundingClientRect();'
            'return [c.width, c.height, r.width, r.height, document.scrollingElement.scrollHeight, innerHeight];')
        self.assertEqual(canvas[0:2], [WIDTH * 2, HEIGHT * 2], 'the canvas draws in device pixels')
        self.assertEqual(canvas[3], HEIGHT, 'the canvas fills the height')
        self.assertLessEqual(canvas[4], canvas[5], 'the page does not scroll')

        # A save with coins, written where the game reads it and flushed to IndexedDB; the reload
        # loads it and the game keeps it.
        self.driver.execute_script(
            'FS.writeFile(arguments[0] + "/prefs.json", arguments[1]); Module.flushSaves();', DATA,
            json.dumps({'Data': json.dumps({'Game': {'Level': {'Value': 0}, 'Coins': {'Value': 321},
                                                     'TutorialShown': {'Value': True}}})}))
        time.sleep(1.5)
        self.load()
        self.assertEqual(self.coins(), 321, 'the reload read the save from IndexedDB')

        self.touch('touchStart', WIDTH / 2, HEIGHT * 0.7)  # starts the run
        time.sleep(1.0)
        started = self.shot('started.png')
        self.assertTrue(runner_shown(started), 'the runner is on the screen')
        before = track_right_edge(started)
        for step in range(1, 11):  # a drag to the right steers right
            self.touch('touchMove', WIDTH / 2 + step * 10, HEIGHT * 0.7)
            time.sleep(0.05)
        time.sleep(1.0)
        steered = self.shot('steered.png')
        self.touch('touchEnd', 0, 0)
        after = track_right_edge(steered)
        self.assertIsNotNone(before, 'the track border is seen to the right')
        self.assertIsNotNone(after)
        self.assertTrue(runner_shown(steered))
        self.assertLess(after, before - 0.08, 'the runner moved right, towards the border')

        time.sleep(2)
        track = self.shot('track.png')
        from PIL import Image
        image = Image.open(track).convert('RGB')
        colours = set(image.resize((40, 80)).getdata())
        self.assertGreater(len(colours), 50, 'the screenshot shows a drawn scene, not a blank canvas')

        time.sleep(1.5)  # the game's own save reaches IndexedDB within a flush period
        kept = self.coins()
        self.assertIsNotNone(kept)
        self.assertGreaterEqual(kept, 321)
        self.load()
        self.assertEqual(self.coins(), kept, 'a reload keeps the coins')
        errors = [e['message'] for e in self.driver.get_log('browser') if e['level'] == 'SEVERE' and 'favicon' not in e['message']]
        self.assertEqual(errors, [])


if __name__ == '__main__':
    unittest.main(verbosity=2)
